/*
 * Reads the player's level and points, and turns them into badge pictures, level marks, two labels
 * and a bar. The level goes through shownLevel wherever it is used, so pictures and progress
 * agree. progressOf does the arithmetic apart from any node, and initExpView only writes its
 * result to the page.
 */
#include "app/game/ui/vip/view/VipStatusCellLayer.h"

#include "app/data/ConfigDataCenter.h"
#include "app/data/GameDataCenter.h"
#include "app/framework/util/LabelText.h"
#include "app/framework/util/NodeHelpers.h"
#include "app/game/ResourceManager.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

namespace app {

namespace {

// Keeps the level within the range the page has marks for: a level of 7 is shown as 5, and -1 as
// 0.
std::int64_t shownLevel() {
    return std::clamp<std::int64_t>(GameDataCenter::instance().UserInfo->vipLevel(), 0,
                                    VipStatusCellLayer::kTopLevel);
}

} // namespace

// With 150 points at level 2 and a vip_exp of 600 in row 3, this gives "150/600", 450 missing and
// 25 %. With 700 points the text is "700/600", but missing stays 0 and the bar 100 %.
VipStatusCellLayer::Progress VipStatusCellLayer::progressOf(std::int64_t level, std::int64_t points) {
    const core::Value next = ConfigDataCenter::getData("user_vip", core::Value(level + 1));
    if (!next.isRecord() || !next.get("vip_exp").isNumber()) {
        const std::string p = std::to_string(points);
        return {p + "/" + p, 0, 100};
    }
    const std::int64_t needed = next.getInt("vip_exp");
    // The test keeps a next level that costs 0 points from dividing by zero.
    const double percent =
        needed > 0 ? 100.0 * static_cast<double>(points) / static_cast<double>(needed) : 100;
    return {std::to_string(points) + "/" + std::to_string(needed), std::max<std::int64_t>(0, needed - points),
            std::clamp(percent, 0.0, 100.0)};
}

void VipStatusCellLayer::onCreate() {
    if (mCreated)
        return;
    mCreated = true;
    const std::int64_t level = shownLevel();
    auto sprite = [this](const std::string& name) {
        return std::dynamic_pointer_cast<engine::Sprite>(getNode(name));
    };
    ResourceManager::loadSpriteTexture(sprite("vipSprite"), "vip/vip_" + std::to_string(level) + ".png");
    for (std::int64_t i = 1; i <= kTopLevel; ++i) {
        S_V(getNode("vip_high" + std::to_string(i)), level >= i);
    }
    initExpView();
    ResourceManager::loadSpriteTexture(sprite("currentStatusSprite"),
                                       "vip/vip_vip_" + std::to_string(level) + ".png");
    // At level 5 the minimum keeps the name at 5, so both small badges are the same.
    ResourceManager::loadSpriteTexture(
        sprite("nextStatusSprite"), "vip/vip_vip_" + std::to_string(std::min(level + 1, kTopLevel)) + ".png");
}

void VipStatusCellLayer::initExpView() {
    auto bar = engine::ProgressBar::createInPlaceOf(getNode("progressSprite"));
    mBar = bar;
    const Progress progress = progressOf(shownLevel(), GameDataCenter::instance().UserInfo->vipExp());
    LabelText::set(getNode("vipPointsLabel"), progress.points);
    LabelText::set(getNode("nextVipPointsLabel"), std::to_string(progress.missing));
    if (bar)
        bar->setPercentage(progress.percent);
}

} // namespace app
