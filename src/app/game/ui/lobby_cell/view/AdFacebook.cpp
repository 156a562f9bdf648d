/*
 * Opens the configured fan page address in the browser when the page is tapped; an empty address
 * is logged and opens nothing.
 */
#include "app/game/ui/lobby_cell/view/AdFacebook.h"

#include "app/base/Debug.h"
#include "app/game/CommonDefine.h"
#include "qz/PlatformService.h"

namespace app {

void AdFacebook::handlerAdFacebook() {
    const std::string url = CommonDefine::FACEBOOK_FANS_URL();
    if (url.empty()) {
        Debug::log("AdFacebook: no fan page address is set");
        return;
    }
    qz::PlatformService::getInstance().openUrlWithBrower(url);
}

} // namespace app
