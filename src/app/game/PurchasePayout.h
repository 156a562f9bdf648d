#pragma once
// PurchasePayout: what a selling screen shows once the server has confirmed
// its purchase (the shop, the offer popup, the piggy bank). The coins are
// already credited; this is their display:
//
//   at once   the global touch lock goes on; coins fly from the screen's
//             start node to the top bar's gold label (the screen's flight)
//   1.5 s     "Notify_Fly_Coins" {gold}: the top bar counts up by gold
//             (no gold when the screen gives none)
//   end       the touch lock goes off; a buyer who was VIP before the
//             purchase gets "ExtraCoinControl" {vipLevel, gold = the extra
//             coins of the bought product}; then the screen's own end
//
// The end comes at `endAt` (2.5 s), or at `endAtWithoutExtra` when no
// extra-coin popup follows (the shop ends at 1.5 s then, the lock going off
// just before "Notify_Fly_Coins"). When no extra-coin popup follows, the
// top bar is also told to catch up with the balance the server confirmed
// ("Notify_UserInfo_Update" with the count), so the label lands on the
// credited gold even when the screen's own amount was only its display;
// the extra-coin popup does that itself when its OK is pressed.
//
// The steps are delayed steps of the screen's panel: a panel that goes cuts
// them off. The touch lock is let go by the end step, by release() (the
// screen's panel leaving, its module's teardown) and by the payout's
// destruction, so no way out leaves every button of the game dead.
//
// Extra coins: coins x (1 + free) x the row's factor for the buyer's VIP
// level ("bronze", "slver", "gold", "platinum", "diamond" for 1 to 5), all
// from the bought user_spend row; free absent counts 0, a missing factor or
// a level without a column gives 0.

#include "app/game/component/CoinFlight.h"
#include "app/game/util/TouchLockHold.h"
#include "core/Value.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace app {

class PurchasePayout {
public:
    static constexpr double kFlyCoinsAt = 1.5;
    static constexpr double kEndAt = 2.5;
    static constexpr const char* kExtraCoinModule = "ExtraCoinControl";

    struct Plan {
        CoinFlight::Settings flight = CoinFlight::kReward;
        core::Value gold;          // carried by "Notify_Fly_Coins"
        std::int64_t vipLevel = 0; // the buyer's, before the purchase
        std::int64_t coinsId = 0;  // the bought user_spend row
        bool extraCoins = true;    // whether a VIP buyer gets the popup
        double endAt = kEndAt;
        double endAtWithoutExtra = kEndAt;
        std::function<void()> onEnd; // the screen's own end
    };

    PurchasePayout() = default;
    PurchasePayout(const PurchasePayout&) = delete;
    PurchasePayout& operator=(const PurchasePayout&) = delete;

    // Runs the payout with the panel's steps; a start node that is none
    // flies nothing and the rest runs. A payout still running is cut off
    // first (its steps stay on the panel but do nothing).
    void start(const std::shared_ptr<engine::Node>& panel, const std::shared_ptr<engine::Node>& startNode,
               Plan plan);
    // Lets the touch lock go and cuts the steps still to come.
    void release();
    bool running() const { return run_ != nullptr; }
    bool holdsTouchLock() const { return lock_.held(); }

    // Whether the plan ends with the extra-coin popup.
    static bool opensExtraCoins(const Plan& plan) { return plan.extraCoins && plan.vipLevel > 0; }
    // The VIP factor column of a level, "" for a level without one.
    static std::string vipFactorColumn(std::int64_t vipLevel);
    // The extra coins of a purchase of row coinsId by a buyer of that level.
    static core::Value extraCoins(std::int64_t coinsId, std::int64_t vipLevel);

private:
    void flyCoins();
    void flyCoinsAndEnd();
    void end();

    TouchLockHold lock_;
    Plan plan_;
    // The steps of the current run hold this weakly: a new start, release(),
    // the end and the payout's destruction all drop it, which leaves every
    // step still scheduled a no-op that never touches the payout.
    std::shared_ptr<const bool> run_;
};

} // namespace app
