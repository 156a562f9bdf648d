#include "app/data/parser/HoursRewardParser.h"

#include "app/data/parser/ModelAccess.h"
#include "app/data/parser/ParserTable.h"

namespace app {

bool HoursRewardParser::parse(const core::Value& payload) {
    static const ParserTable table{
        {"user.hoursRewardResp",
         [](const core::Value& p) {
             copyFields(ModelAccess::hoursRewardData(), p);
             return true;
         }},
    };
    return table.parse(payload);
}

} // namespace app
