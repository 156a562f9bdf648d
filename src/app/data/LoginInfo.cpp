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

} // namespace app
