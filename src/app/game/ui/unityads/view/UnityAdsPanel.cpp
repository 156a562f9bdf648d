#include "app/game/ui/unityads/view/UnityAdsPanel.h"

#include "app/data/ConfigDataCenter.h"
#include "app/data/GameDataCenter.h"
#include "app/ext/number.h"
#include "app/framework/util/LabelText.h"
#include "app/game/component/CoinFlight.h"
#include "app/game/ui/unityads/control/UnityAdsControl.h"

#include <algorithm>

namespace app {

namespace {
// A video pays 5 % of what one dollar buys at the player's level.
constexpr std::int64_t kRewardPercent = 5;
} // namespace

std::int64_t UnityAdsPanel::rewardAt(std::int64_t level) {
    const core::Value row = ConfigDataCenter::getData("user_level", core::Value(level));
    const std::int64_t coins1 = std::max<std::int64_t>(0, row.getInt("coins1"));
    // Split so that no coins1 the table can hold overflows the product.
    return coins1 / 100 * kRewardPercent + coins1 % 100 * kRewardPercent / 100;
}

void UnityAdsPanel::onCreate() {
    auto label = getNode("goldLabel");
    mTxtGold = label;
    LabelText::set(label, number::commaSeperate(rewardAt(GameDataCenter::instance().UserInfo->level())));
}

void UnityAdsPanel::onClickOkCallback(const engine::Widget::Ptr&) {
    if (isClick)
        return;
    isClick = true;
    if (auto control = std::dynamic_pointer_cast<UnityAdsControl>(getControl()))
        control->requestReward();
}

void UnityAdsPanel::flyCoinsView() {
    CoinFlight::fly(shared_from_this(), mTxtGold.lock(), CoinFlight::kRewardWithoutShine);
}

} // namespace app
