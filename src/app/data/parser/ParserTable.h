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

    bool parse(const core::Value& payload) const {
        const core::Value* name = payload.find("messageType");
        auto it = handlers_.find(name ? name->asStringView() : std::string_view());
        return it == handlers_.end() || it->second(payload);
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
