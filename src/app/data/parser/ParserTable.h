#pragma once
// The handler table every reply parser holds: reply name -> handler. A reply
// whose name has no entry passes the parser by. A handler answers false when
// it refused the reply.
#include "core/Value.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace app {

class ParserTable {
public:
    using Handler = std::function<bool(const core::Value& payload)>;

    ParserTable(std::initializer_list<std::pair<const std::string, Handler>> entries)
        : handlers_(entries.begin(), entries.end()) {}

    bool parse(const core::Value& payload) const { return parse(replyName(payload), payload); }
    bool parse(std::string_view replyName, const core::Value& payload) const {
        const Handler* handler = find(replyName);
        return !handler || (*handler)(payload);
    }
    // The payload's messageType, seen in place ("" when it has none).
    static std::string_view replyName(const core::Value& payload) {
        const core::Value* name = payload.find("messageType");
        return name ? name->asStringView() : std::string_view();
    }
    bool handles(std::string_view replyName) const { return find(replyName) != nullptr; }

private:
    // Every reply passes every table, and a table has a handful of names:
    // a walk that compares lengths first beats a tree of string compares.
    const Handler* find(std::string_view replyName) const {
        for (const auto& [name, handler] : handlers_) {
            if (name.size() == replyName.size() && name == replyName) {
                return &handler;
            }
        }
        return nullptr;
    }

    std::vector<std::pair<std::string, Handler>> handlers_;
};

// Copies every field of `source` over `target`; records are copied one level
// deep, so later writes to the model never reach the published payload.
inline void copyFields(core::Value& target, const core::Value& source) {
    for (const auto& [key, value] : source.entries()) {
        target.set(key, value.isRecord() ? value.clone() : value);
    }
}
inline void copyFields(core::Value&& target, const core::Value& source) { copyFields(target, source); }

} // namespace app
