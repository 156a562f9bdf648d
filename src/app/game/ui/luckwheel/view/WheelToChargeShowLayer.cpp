/*
 * Shows the price of a bought spin and hands the player's choice to the WheelBonusControl that
 * owns the popup. The OK, Cancel and Close handlers all end in closeView; the first two call the
 * control before that.
 */
#include "app/game/ui/luckwheel/view/WheelToChargeShowLayer.h"

#include "app/ext/money.h"
#include "app/framework/util/LabelText.h"
#include "app/game/ui/luckwheel/control/WheelBonusControl.h"
#include "app/game/util/AnimationUtil.h"

namespace app {

std::string WheelToChargeShowLayer::payText(const core::Value& price) {
    return "Cost For only $" + money::priceText2(price) + " for LUCKY WHEEL!";
}

std::shared_ptr<WheelBonusControl> WheelToChargeShowLayer::wheelControl() const {
    // Null when the owning control is gone or of another type; the handlers then skip the call and
    // still close.
    return std::dynamic_pointer_cast<WheelBonusControl>(getControl());
}

void WheelToChargeShowLayer::onCreate() {
    LabelText::set(getNode("payLabel"), payText(WheelBonusControl::price()));
    AnimationUtil::EnterScalePopup(getNode("popup"));
}

void WheelToChargeShowLayer::onClickOkCallback(const engine::Widget::Ptr&) {
    auto keep = shared_from_this();
    if (auto control = wheelControl())
        control->buyWheelSpin();
    closeView();
}

void WheelToChargeShowLayer::onClickCancelCallback(const engine::Widget::Ptr&) {
    // Holds the popup alive until closeView has run, whatever the control's call does to other
    // references.
    auto keep = shared_from_this();
    if (auto control = wheelControl())
        control->showPayPopup();
    closeView();
}

void WheelToChargeShowLayer::onClickCloseCallback(const engine::Widget::Ptr&) {
    closeView();
}

void WheelToChargeShowLayer::closeView() {
    removeSelf();
}

} // namespace app
