/*
 * Shows the saved coins and passes a press of the break button to PigBankControl, which calls back
 * for the new amount and the coin flight.
 */
#include "app/game/ui/pigbank/view/PigBankUIPanel.h"

#include "app/data/GameDataCenter.h"
#include "app/framework/util/LabelText.h"
#include "app/game/component/CoinFlight.h"
#include "app/game/ui/pigbank/control/PigBankControl.h"

#include <string>

namespace app {

void PigBankUIPanel::onCreate() {
    if (mCreated)
        return;
    mCreated = true;
    showSaved();
}

void PigBankUIPanel::showSaved() {
    // The amount is stored along with the label, so shownSaved returns what the player saw even
    // after the player record changes.
    mShown = GameDataCenter::instance().UserInfo->pigBank();
    LabelText::set(getNode("txt_save_coins"), std::to_string(mShown));
}

void PigBankUIPanel::onBreakPigClick(const engine::Widget::Ptr&) {
    if (auto control = std::dynamic_pointer_cast<PigBankControl>(getControl()))
        control->buy();
}

void PigBankUIPanel::flyCoinsView() {
    CoinFlight::fly(shared_from_this(), getNode("btn_break_pig"), CoinFlight::kReward);
}

} // namespace app
