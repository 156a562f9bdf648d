#include "app/game/ui/vip/view/VipLevelCellLayer.h"

#include "app/data/GameDataCenter.h"

#include <string>

namespace app {

void VipLevelCellLayer::onCreate() {
    if (mCreated)
        return;
    mCreated = true;
    const std::int64_t level = GameDataCenter::instance().UserInfo->vipLevel();
    for (std::int64_t i = 1; i <= 5; ++i) {
        if (auto frame = getNode("vip_frame" + std::to_string(i)))
            frame->setVisible(level == i);
    }
}

} // namespace app
