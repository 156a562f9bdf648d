#include "app/ext/puts.h"

#include "app/base/Debug.h"
#include "app/ext/string.h"
#include "app/ext/table.h"
#include "core/Log.h"

#include <cstdio>

namespace app {

std::string putsText(const core::Value& value, const core::ValueList& args) {
    if (value.isList() || value.isRecord()) {
        return table::tostring(value);
    }
    std::string text = value.isAbsent() ? "nil" : value.toString();
    if (!args.empty()) {
        return string::formatArgs(text, args);
    }
    return text;
}

std::string putsRect(double x, double y, double width, double height) {
    return string::format("origin={x=%f,y=%f},size={width=%f,height=%f}", x, y, width, height);
}

std::string putsSize(double width, double height) {
    return string::format("{width=%f,height=%f}", width, height);
}

std::string putsPoint(double x, double y) {
    return string::format("{x=%f,y=%f}", x, y);
}

void putsLine(const std::string& line) {
    try {
        core::Log::info(Debug::maskSecrets(line));
    } catch (...) {
    }
}

void puts(const core::Value& value) {
    putsLine(putsText(value));
}

} // namespace app
