/*
 * Sends timed pairs of coins from a start node to the gold label, with optional sound and shine.
 * settingsFor picks the settings by panel name; fly launches the first wave itself and schedules
 * the others, each going through flyWave. No state is kept between flights, as the delayed waves
 * carry what they need.
 */
#include "app/game/component/CoinFlight.h"

#include "app/game/util/AnimationUtil.h"
#include "app/game/util/AudioManager.h"
#include "app/game/util/GoldLabel.h"
#include "app/game/util/Tools.h"
#include "engine/scene/Director.h"

#include <array>
#include <utility>

namespace app {

std::optional<CoinFlight::Settings> CoinFlight::settingsFor(std::string_view panelName) {
    // The array size must match the number of rows: a spare slot would hold an empty name with
    // default settings, and an empty panel name would then match it.
    static constexpr std::array<std::pair<std::string_view, Settings>, 10> table{{
        {"AdPanel", kReward},
        {"DailyBonusPanel", kReward},
        {"ExtraCoinPanel", kRewardWithoutShine},
        {"WheelWinShowLayer", kReward},
        {"PigBankUIPanel", kReward},
        {"QuestChestPanel", kReward},
        {"QuestPanel", kReward},
        {"ShopPanel", kRewardWithoutShine},
        {"UnityAdsPanel", kRewardWithoutShine},
        {"CollectBonusPanel", kHourlyBonus},
    }};
    for (const auto& [name, settings] : table) {
        if (name == panelName) return settings;
    }
    return std::nullopt;
}

bool CoinFlight::flyWave(const std::shared_ptr<engine::Node>& startNode, double offsetY) {
    auto target = GoldLabel::get();
    if (!startNode || !target || !engine::Director::getInstance().getRunningScene()) return false;
    AnimationUtil::rightMoveTo(1, CoinsAnimationNode::create(CoinsAnimationNode::flyingCoin()), startNode, target,
                               offsetY);
    AnimationUtil::leftMoveTo(1, CoinsAnimationNode::create(CoinsAnimationNode::flyingCoin()), startNode, target,
                              offsetY);
    return true;
}

CoinsAnimationNode::Ptr CoinFlight::showShine(const std::shared_ptr<engine::Node>& startNode, double offsetY) {
    engine::Node* parent = startNode ? startNode->getParent() : nullptr;
    if (!parent) return nullptr;
    auto shine = CoinsAnimationNode::create(CoinsAnimationNode::shine());
    shine->setAnchorPoint({0.5, 0.5});
    // The position is in the parent's coordinates, which is why the shine joins that same parent.
    // With kReward, a start node at y 200 puts the shine at 370.
    const engine::Vec2 at = startNode->getPosition();
    shine->setPosition(at.x, at.y + offsetY);
    parent->addChild(shine);
    return shine;
}

CoinsAnimationNode::Ptr CoinFlight::fly(const std::shared_ptr<engine::Node>& panel,
                                        const std::shared_ptr<engine::Node>& startNode, const Settings& settings) {
    if (!panel || !startNode) return nullptr;
    if (settings.sound) AudioManager::playFlyCoins();
    CoinsAnimationNode::Ptr shine = settings.shine ? showShine(startNode, settings.shineOffsetY) : nullptr;
    // The result is ignored on purpose of timing: if no label is up yet, later waves are still
    // scheduled and look for it again.
    flyWave(startNode, settings.offsetY);
    // Waiting waves do not keep the start node alive; once it is gone, lock gives null and flyWave
    // returns false.
    std::weak_ptr<engine::Node> start = startNode;
    // Copied because settings is a reference that may be gone when a delayed wave fires.
    const double offsetY = settings.offsetY;
    // kReward fires waves 2 to 6 at 0.3 to 1.5 seconds; kHourlyBonus fires its eighth at 7 * 0.4 =
    // 2.8. With waves at 1 or less, only the immediate wave flies.
    for (int k = 2; k <= settings.waves; ++k) {
        Tools::runFunWithDelay(
            panel, [start, offsetY] { flyWave(start.lock(), offsetY); }, (k - 1) * settings.spacing);
    }
    return shine;
}

} // namespace app
