#pragma once
// The login and registration replies:
//   "user.loginResp"     the token and the encryption seed into LoginInfo
//                        (refused without a token: no later request could
//                        be made);
//   "user.registerResp"  the registration login with userData.user.name;
//   "user.nameExist"     the same with the name in errData (a JSON text).
// The registration login sends the name and the registration password, a
// setting (REGISTER_LOGIN_PASSWD) that never appears in the log; without
// the setting, or without a name, nothing is sent.
#include "core/Value.h"

#include <string_view>

#include <string>

namespace app {

class LoginParser {
public:
    static bool parse(const core::Value& payload);
    // The same for a payload whose reply name the caller has at hand.
    static bool parse(std::string_view replyName, const core::Value& payload);
    // Sends "user.login" {name, passwd}; false (logged) when it cannot.
    static bool login(const std::string& name);
};

} // namespace app
