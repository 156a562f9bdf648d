/*
 * Handles the login and registration replies by name. A login reply leaves its token and seed in
 * the login model through ModelAccess, while both registration outcomes find the player's name and
 * hand it to login(), which sends a request whose answer comes back later as another reply. A name
 * outside the table is accepted untouched.
 */
#include "app/data/parser/LoginParser.h"

#include "app/base/Debug.h"
#include "app/data/parser/ModelAccess.h"
#include "app/data/parser/ParserTable.h"
#include "config/Settings.h"
#include "app/network/UserInterface.h"
#include "engine/platform/Json.h"

namespace app {

namespace {

bool storeLogin(const core::Value& payload) {
    // Checked before anything is stored, so a refused reply leaves the earlier token and seed as
    // they were.
    core::Value token = payload.get("token");
    if (!token.isString() || token.asString().empty()) {
        Debug::logError("LoginParser: the login reply carries no token");
        return false;
    }
    ModelAccess::setLoginSecrets(token.asString(), payload.getString("encryptSeed"));
    return true;
}

bool registered(const core::Value& payload) {
    // The result of login() is dropped on purpose of the reply's verdict: true here means the
    // reply was taken, not that a login was sent.
    LoginParser::login(payload.get("userData").get("user").getString("name"));
    return true;
}

bool nameExists(const core::Value& payload) {
    // errData is text inside the payload, so it needs a parse of its own; text that fails it is
    // logged and sends no login, yet the reply still counts as handled.
    engine::JsonResult data = engine::Json::parse(payload.getString("errData"));
    if (!data.ok) {
        Debug::logError("LoginParser: errData is no JSON: %s", data.error);
        return true;
    }
    LoginParser::login(data.value.getString("name"));
    return true;
}

} // namespace

bool LoginParser::login(const std::string& name) {
    if (name.empty()) {
        Debug::logError("LoginParser: the registration reply names no player; no login is sent");
        return false;
    }
    core::Value passwd = Settings::instance().get("REGISTER_LOGIN_PASSWD");
    if (!passwd.isString() || passwd.asString().empty()) {
        Debug::logError("LoginParser: the registration password is not set; no login is sent");
        return false;
    }
    UserInterface::login(core::Value::record({{"name", name}, {"passwd", passwd}}));
    return true;
}

bool LoginParser::parse(const core::Value& payload) { return parse(ParserTable::replyName(payload), payload); }

bool LoginParser::parse(std::string_view replyName, const core::Value& payload) {
    static const ParserTable table{
        {"user.loginResp", storeLogin},
        {"user.registerResp", registered},
        {"user.nameExist", nameExists},
    };
    return table.parse(replyName, payload);
}

} // namespace app
