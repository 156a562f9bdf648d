#pragma once
// CoinFlight: the coins every reward screen flies to the top bar's gold
// label when the player gains coins. One flight, with the screen's
// settings:
//
//   1. With sound, the flying-coins sound (888206) plays once.
//   2. With a shine, a shine widget (CoinsAnimationNode::shine) is added to
//      the start node's parent, centred on the start node's position raised
//      by the shine offset. It plays once and stays on its last frame for as
//      long as that parent lives (or until its screen removes it).
//   3. Wave k (1 to N) fires (k - 1) x spacing seconds after the call: the
//      first at once, the others as delayed steps of the screen's panel, so
//      a screen that closes cuts off every wave still to come. A wave is two
//      flying coins, one on each curve (AnimationUtil::rightMoveTo and
//      leftMoveTo), from the start node raised by the offset to the gold
//      label, both points taken when the wave fires.
//
// The gold label is read through its weak slot (GoldLabel) when each wave
// fires: while no top bar shows one (between scenes), the wave flies
// nothing and says nothing. A hidden start node still gives its position.
// Coins already in the air belong to the running scene and land whatever
// becomes of the screen.

#include "app/game/component/CoinsAnimationNode.h"
#include "engine/scene/Node.h"

#include <memory>
#include <optional>
#include <string_view>

namespace app {

class CoinFlight {
public:
    struct Settings {
        int waves = 6;
        double spacing = 0.3;  // seconds between waves
        double offsetY = 30;   // the start raised by this much
        bool shine = true;
        double shineOffsetY = 170;
        bool sound = true;
    };

    // The settings of the screens that fly coins.
    static constexpr Settings kReward{6, 0.3, 30, true, 170, true};
    static constexpr Settings kRewardWithoutShine{6, 0.3, 30, false, 0, true};
    static constexpr Settings kHourlyBonus{8, 0.4, 60, true, 180, false};
    // By the panel's name: AdPanel, DailyBonusPanel, WheelWinShowLayer,
    // PigBankUIPanel, QuestChestPanel and QuestPanel fly kReward;
    // ExtraCoinPanel, ShopPanel and UnityAdsPanel kRewardWithoutShine;
    // CollectBonusPanel kHourlyBonus. None for any other name.
    static std::optional<Settings> settingsFor(std::string_view panelName);

    // Runs a flight from `startNode` for the screen whose panel is `panel`.
    // Returns the shine, or none (no shine in the settings, or no start
    // node's parent to hold it). Nothing flies without a panel or a start.
    static CoinsAnimationNode::Ptr fly(const std::shared_ptr<engine::Node>& panel,
                                       const std::shared_ptr<engine::Node>& startNode, const Settings& settings);

    // One wave: the two coins. False when it flew nothing (no start node,
    // no gold label, no running scene).
    static bool flyWave(const std::shared_ptr<engine::Node>& startNode, double offsetY);
    // The shine of step 2 alone.
    static CoinsAnimationNode::Ptr showShine(const std::shared_ptr<engine::Node>& startNode, double offsetY);
};

} // namespace app
