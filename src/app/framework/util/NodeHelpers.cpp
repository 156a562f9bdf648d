#include "app/framework/util/NodeHelpers.h"

namespace app {

int SCROLL_EVENT_STATUS = 0;

core::Value CALC_3(const core::Value& test, const core::Value& a, const core::Value& b) {
    return (test.isBool() && test.asBool()) ? a : b;
}

core::Value EXTEND(core::Value target, const core::Value& source) {
    if (!source.isRecord() || source.sameAs(target)) {
        return target;
    }
    for (const auto& [key, value] : source.entries()) {
        target.set(key, value);
    }
    return target;
}

namespace {
int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return 0;
}
} // namespace

std::optional<RgbColor> TOCOLOR(const core::Value& text) {
    if (!text.isString()) {
        return std::nullopt;
    }
    std::string s = text.asString();
    if (s.size() != 6) {
        return std::nullopt;
    }
    auto channel = [&](std::size_t k) {
        return static_cast<std::uint8_t>(16 * hexValue(s[k]) + hexValue(s[k + 1]));
    };
    return RgbColor{channel(0), channel(2), channel(4)};
}

bool SCROLL_EVENT_SLIDE(std::string_view eventName) {
    if (eventName == "began") {
        return true;
    }
    if (eventName == "moved") {
        SCROLL_EVENT_STATUS = -1;
    } else if (eventName == "ended") {
        SCROLL_EVENT_STATUS = 0;
    }
    return false;
}

bool NODE_EVENT_SCROLL_SLIDE(std::string_view eventName) {
    if (eventName != "ended") {
        return true;
    }
    return SCROLL_EVENT_STATUS == -1;
}

} // namespace app
