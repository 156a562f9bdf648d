/*
 * Shows the frame whose number equals the player's VIP level and hides the others, so a level
 * outside 1 to kTopLevel leaves them all hidden.
 */
#include "app/game/ui/vip/view/VipLevelCellLayer.h"

#include "app/data/GameDataCenter.h"
#include "app/framework/util/NodeHelpers.h"
#include "app/game/ui/vip/view/VipStatusCellLayer.h"

#include <string>

namespace app {

void VipLevelCellLayer::onCreate() {
    if (mCreated)
        return;
    mCreated = true;
    const std::int64_t level = GameDataCenter::instance().UserInfo->vipLevel();
    for (std::int64_t i = 1; i <= VipStatusCellLayer::kTopLevel; ++i)
        S_V(getNode("vip_frame" + std::to_string(i)), level == i);
}

} // namespace app
