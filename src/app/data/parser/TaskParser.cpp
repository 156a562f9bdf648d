/*
 * Accepts the two session replies without reading them; since unknown names pass as well, the
 * entries change no result and just record the names as known.
 */
#include "app/data/parser/TaskParser.h"

#include "app/data/parser/ParserTable.h"

namespace app {

bool TaskParser::parse(const core::Value& payload) { return parse(ParserTable::replyName(payload), payload); }

bool TaskParser::parse(std::string_view replyName, const core::Value& payload) {
    static const ParserTable table{
        {"task.registerResp", [](const core::Value&) { return true; }},
        {"task.loginResp", [](const core::Value&) { return true; }},
    };
    return table.parse(replyName, payload);
}

} // namespace app
