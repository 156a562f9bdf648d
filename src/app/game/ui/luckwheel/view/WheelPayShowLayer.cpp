/*
 * Fills the teaser popup with a fixed coin amount and the price WheelBonusControl reports, and on
 * OK runs the optional callback before removing itself.
 */
#include "app/game/ui/luckwheel/view/WheelPayShowLayer.h"

#include "app/ext/money.h"
#include "app/ext/number.h"
#include "app/framework/util/LabelText.h"
#include "app/game/ui/luckwheel/control/WheelBonusControl.h"
#include "app/game/util/AnimationUtil.h"

namespace app {

std::string WheelPayShowLayer::priceText(const core::Value& price) {
    return "For only $" + money::priceText2(price);
}

void WheelPayShowLayer::onCreate() {
    LabelText::set(getNode("chargeCoinsLabel"), number::commaSeperate(kTeaserCoins));
    LabelText::set(getNode("txt_need_money"), priceText(WheelBonusControl::price()));
    AnimationUtil::EnterScalePopup(getNode("popup"));
}

void WheelPayShowLayer::onClickOkCallback(const engine::Widget::Ptr&) {
    auto keep = shared_from_this();
    if (mCallback) {
        // Moved out and cleared before the call, so a press that arrives while the callback runs
        // finds none and cannot run it twice.
        auto callback = std::move(mCallback);
        mCallback = nullptr;
        callback();
    }
    removeSelf();
}

} // namespace app
