/*
 * Works through a one-entry table like the bonus parser, with the hours-reward record as the
 * target; the one-argument parse reads the reply name from the payload and passes both on.
 */
#include "app/data/parser/HoursRewardParser.h"

#include "app/data/parser/ModelAccess.h"
#include "app/data/parser/ParserTable.h"

namespace app {

bool HoursRewardParser::parse(const core::Value& payload) { return parse(ParserTable::replyName(payload), payload); }

bool HoursRewardParser::parse(std::string_view replyName, const core::Value& payload) {
    static const ParserTable table{
        {"user.hoursRewardResp",
         [](const core::Value& p) {
             copyFields(ModelAccess::hoursRewardData(), p);
             return true;
         }},
    };
    return table.parse(replyName, payload);
}

} // namespace app
