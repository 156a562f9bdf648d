#pragma once
// The login record: what the native login and profile answers, the desktop
// test login and the login replies say about the account in use.
//
// token, encryptSeed, zrsso and zrperson are secrets: this record never
// prints them, and clear() forgets them when the player logs out.

#include "app/data/IBaseInfo.h"
#include "core/Value.h"

#include <string>

namespace app {

class LoginInfo : public IBaseInfo {
public:
    LoginInfo() = default;

    // True once a login reply has given a token.
    bool hasToken() const { return !token.empty(); }
    // Forgets the whole account: every field back to its starting value.
    void clear();

    // The platform's answers, stored the one way every screen that hears
    // them stores them: the sign-in ("Notify_Login_Platform" {zrsso,
    // zrperson, uid, type}; type 1 is a guest account) and the social
    // profile ("Notify_Fetch_Self_FbInfo" {fb_id, name, url}). Ids come as
    // numbers or texts; the record keeps text, and anything else reads as
    // no id.
    void takeSignIn(const core::Value& data);
    void takeProfile(const core::Value& data);
    static std::string idText(const core::Value& id);

    std::string token;         // appended to every request once known
    std::string encryptSeed;   // sent along with the token
    std::string zruid;         // the platform user id
    std::string zrsso;         // platform sign-on ticket
    std::string zrperson;      // platform person token
    bool guest = false;
    std::string fb_id;
    std::string name;
    std::string avatarUrl;
    // The login under way follows a refused guest binding.
    bool isGuestBindFBLogin = false;
};

} // namespace app
