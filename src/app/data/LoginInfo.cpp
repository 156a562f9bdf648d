#include "app/data/LoginInfo.h"

namespace app {

void LoginInfo::clear() {
    token.clear();
    encryptSeed.clear();
    zruid.clear();
    zrsso.clear();
    zrperson.clear();
    guest = false;
    fb_id.clear();
    name.clear();
    avatarUrl.clear();
    isGuestBindFBLogin = false;
}

void LoginInfo::takeSignIn(const core::Value& data) {
    zrsso = data.getString("zrsso");
    zrperson = data.getString("zrperson");
    zruid = idText(data.get("uid"));
    guest = data.getInt("type", -1) == 1;
}

void LoginInfo::takeProfile(const core::Value& data) {
    fb_id = idText(data.get("fb_id"));
    name = data.getString("name");
    avatarUrl = data.getString("url");
}

std::string LoginInfo::idText(const core::Value& id) {
    if (id.isString()) {
        return id.asString();
    }
    if (id.isNumber()) {
        return id.toString();
    }
    return {};
}

} // namespace app
