/*
 * Fills the badge and the amount when the panel is created, then lets one OK press drive the rest:
 * the coin flight at once, the update event after kUpdateAt and the control's onClose after
 * kCloseAt. The panel leaves its removal to the control.
 */
#include "app/game/ui/extracoin/view/ExtraCoinPanel.h"

#include "app/base/EventNames.h"
#include "app/ext/number.h"
#include "app/framework/util/LabelText.h"
#include "app/game/ResourceManager.h"
#include "app/game/component/CoinFlight.h"
#include "app/game/ui/extracoin/control/ExtraCoinControl.h"
#include "app/game/util/Notify.h"
#include "app/game/util/Tools.h"
#include "engine/scene/Sprite.h"

namespace app {

void ExtraCoinPanel::onCreate() {
    ResourceManager::loadSpriteTexture(std::dynamic_pointer_cast<engine::Sprite>(getNode("vipSprite")),
                                       "vip/vip_" + std::to_string(resArgs.getInt("vipLevel")) + ".png");
    auto label = getNode("goldLabel");
    mTxtGold = label;
    const core::Value gold = resArgs.get("gold");
    // A gold that is absent or not a number is shown as 0.
    LabelText::set(label, number::commaSeperate(gold.isNumber() ? gold : core::Value(0)));
}

void ExtraCoinPanel::flyCoinsView() {
    CoinFlight::fly(shared_from_this(), mTxtGold.lock(), CoinFlight::kRewardWithoutShine);
}

void ExtraCoinPanel::onClickOkCallback(const engine::Widget::Ptr&) {
    // isClick is never set back, so the flight and both delayed steps start once per panel.
    if (isClick)
        return;
    isClick = true;
    flyCoinsView();
    Tools::runFunWithDelay(
        shared_from_this(), [] { Notify::dispatch(EventNames::Notify_UserInfo_Update); }, kUpdateAt);
    // Held weakly, so a control gone before the delay ends is skipped.
    std::weak_ptr<BaseControl> control = getControl();
    Tools::runFunWithDelay(
        shared_from_this(),
        [control] {
            if (auto c = std::dynamic_pointer_cast<ExtraCoinControl>(control.lock()))
                c->onClose();
        },
        kCloseAt);
}

} // namespace app
