/*
 * Routes the spin reply to the spin model and returns the model's verdict unchanged; a reply under
 * a different name is accepted without touching the model.
 */
#include "app/data/parser/SpinParser.h"

#include "app/data/parser/ModelAccess.h"
#include "app/data/parser/ParserTable.h"

namespace app {

bool SpinParser::parse(const core::Value& payload) { return parse(ParserTable::replyName(payload), payload); }

bool SpinParser::parse(std::string_view replyName, const core::Value& payload) {
    static const ParserTable table{
        {"user.spinStartResp", [](const core::Value& p) { return ModelAccess::fillSpin(p); }},
    };
    return table.parse(replyName, payload);
}

} // namespace app
