/*
 * Puts the rating popup on screen over a backdrop and receives the star count from RateUsPanel's
 * OK press, which may lead to the store before the module closes.
 */
#include "app/game/ui/rateus/control/RateUsControl.h"

#include "app/base/Debug.h"
#include "app/framework/command/Command.h"
#include "app/framework/view/BackGroundPanel.h"
#include "app/game/CommonDefine.h"
#include "app/game/ui/rateus/view/RateUsPanel.h"
#include "qz/PlatformService.h"

namespace app {

void RateUsControl::createView(const core::Value&) {
    auto self = std::static_pointer_cast<BaseControl>(shared_from_this());
    Command::showPanel(this, BackGroundPanel::create(self, core::Value::record({{"isQuickClose", false}})));
    auto panel = BasePanel::create<RateUsPanel>(this, "RateUsPanel");
    mPanel = panel;
    Command::showPanel(this, panel, core::Value::record({{"isShowAni", true}}));
}

void RateUsControl::onRate(int stars) {
    // kStoreStars is 4, so a count of 3 goes straight to onClose(), while 4 and 5 ask for the
    // store address first. An absent address still ends in onClose().
    if (stars >= kStoreStars) {
        if (auto url = CommonDefine::STORE_URL()) {
            qz::PlatformService::getInstance().openUrlWithBrower(*url);
        } else {
            Debug::log("RateUsControl: no store page on this platform; the rating is not taken to the store");
        }
    }
    onClose();
}

void RateUsControl::onClose() { removeSelf(); }

} // namespace app
