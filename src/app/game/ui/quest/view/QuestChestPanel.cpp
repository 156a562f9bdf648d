/*
 * Fills in the chest's coin text once and passes the button clicks on to the QuestChestControl,
 * which makes the reward request. The panel decides nothing about the outcome: flyCoinsView and
 * offerClose are there to be called from outside.
 */
#include "app/game/ui/quest/view/QuestChestPanel.h"

#include "app/data/ConfigDataCenter.h"
#include "app/ext/number.h"
#include "app/framework/util/LabelText.h"
#include "app/game/component/CoinFlight.h"
#include "app/game/ui/quest/control/QuestChestControl.h"
#include "app/framework/util/NodeHelpers.h"

namespace app {

void QuestChestPanel::onCreate() {
    const core::Value row = ConfigDataCenter::getData("dict_starbox", core::Value(getStarStep()));
    // A chest without a row keeps the layout's text.
    if (row.isRecord() && row.get("bonus").isNumber())
        LabelText::set(getNode("winLabel"), number::commaSeperate(row.get("bonus")));
}

void QuestChestPanel::onClickCollectCallback(const engine::Widget::Ptr&) {
    // The cast gives null when the control is absent or of another type, and the click then does
    // nothing.
    if (auto control = std::dynamic_pointer_cast<QuestChestControl>(getControl()))
        control->requestChestReward(getStarStep());
}

void QuestChestPanel::onClickCloseCallback(const engine::Widget::Ptr&) {
    if (auto control = std::dynamic_pointer_cast<QuestChestControl>(getControl())) control->onClose();
}

CoinsAnimationNode::Ptr QuestChestPanel::flyCoinsView() {
    // shared_from_this needs the panel to be held by a shared_ptr already, so this cannot run from
    // a constructor.
    return CoinFlight::fly(shared_from_this(), getNode("winLabel"), CoinFlight::kReward);
}

void QuestChestPanel::offerClose() {
    S_V(getNode("closeBtn"), true);
}

} // namespace app
