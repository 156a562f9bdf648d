/*
 * Runs a reply past all seven parsers under its name and reports whether every one accepted it.
 * Changes go separately to UserParser, and the request record is merely held for later reads.
 */
#include "app/data/parser/OnlineData.h"

#include "app/data/parser/BonusParser.h"
#include "app/data/parser/HoursRewardParser.h"
#include "app/data/parser/LoginParser.h"
#include "app/data/parser/MachineParser.h"
#include "app/data/parser/SpinParser.h"
#include "app/data/parser/TaskParser.h"
#include "app/data/parser/UserParser.h"

namespace app {

namespace {

core::Value& requestData() {
    // Built on first use and shared by the setter and the getter.
    static core::Value request;
    return request;
}

} // namespace

void OnlineData::updateChange(std::string_view replyName, const core::Value& changes) {
    UserParser::updateChange(replyName, changes);
}

bool OnlineData::recieveOnlineData(std::string_view replyName, core::Value payload) {
    if (!payload.isRecord()) {
        payload = core::Value::record();
    }
    // Set before the parsers run, since their one-argument overloads look the name up in this
    // field.
    payload.set("messageType", replyName);
    // The chain stops at the first false: a login reply without a token never reaches UserParser,
    // so no lobby opens. What earlier parsers stored stays stored.
    return LoginParser::parse(replyName, payload) && UserParser::parse(replyName, payload) &&
           HoursRewardParser::parse(replyName, payload) && MachineParser::parse(replyName, payload) &&
           SpinParser::parse(replyName, payload) && BonusParser::parse(replyName, payload) &&
           TaskParser::parse(replyName, payload);
}

void OnlineData::setRequestData(const core::Value& request) { requestData() = request; }

core::Value OnlineData::getRequestData() { return requestData(); }

} // namespace app
