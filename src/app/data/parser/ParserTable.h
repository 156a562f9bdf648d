#pragma once
// The handler table every reply parser holds: reply name -> handler. A reply
// whose name has no entry passes the parser by. A handler answers false when
// it refused the reply.
#include "core/Value.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace app {

class ParserTable {
public:
    using Handler = std::function<bool(const core::Value& payload)>;

    ParserTable(std::initializer_list<std::pair<const std::string, Handler>> entries) : handlers_(entries) {}

    bool parse(const core::Value& payload) const { return parse(replyName(payload), payload); }
    bool parse(std::string_view replyName, const core::Value& payload) const {
        auto it = handlers_.find(replyName);
        return it == handlers_.end() || it->second(payload);
    }
    // The payload's messageType, seen in place ("" when it has none).
    static std::string_view replyName(const core::Value& payload) {
        const core::Value* name = payload.find("messageType");
        return name ? name->asStringView() : std::string_view();
    }
    bool handles(std::string_view replyName) const { return handlers_.find(replyName) != handlers_.end(); }

private:
    std::map<std::string, Handler, std::less<>> handlers_;
};

// Copies every field of `source` over `target`; records are copied one level
// deep, so later writes to the model never reach the published payload.
inline void copyFields(core::Value target, const core::Value& source) {
    for (const auto& [key, value] : source.entries()) {
        target.set(key, value.isRecord() ? value.clone() : value);
    }
}

} // namespace app
