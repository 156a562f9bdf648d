/*
 * Sends a payload through a one-entry table keyed by reply name, whose handler copies the fields
 * onto the shared bonus record; the static table is built on the first call.
 */
#include "app/data/parser/BonusParser.h"

#include "app/data/parser/ModelAccess.h"
#include "app/data/parser/ParserTable.h"

namespace app {

bool BonusParser::parse(const core::Value& payload) { return parse(ParserTable::replyName(payload), payload); }

bool BonusParser::parse(std::string_view replyName, const core::Value& payload) {
    static const ParserTable table{
        {"user.bonusRewardResp",
         [](const core::Value& p) {
             copyFields(ModelAccess::bonusData(), p);
             return true;
         }},
    };
    return table.parse(replyName, payload);
}

} // namespace app
