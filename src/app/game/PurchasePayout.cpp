/*
 * Plays a confirmed purchase as one or two delayed steps on the screen's panel. start() stores the
 * plan, takes the touch lock and schedules the steps; each step checks the panel and the run token
 * before it touches the payout, and end() or release() drops the token and the lock together.
 */
#include "app/game/PurchasePayout.h"

#include "app/base/EventNames.h"
#include "app/data/ConfigDataCenter.h"
#include "app/ext/money.h"
#include "app/framework/command/Command.h"
#include "app/game/util/Notify.h"
#include "app/game/util/Tools.h"

#include <array>

namespace app {

std::string PurchasePayout::vipFactorColumn(std::int64_t vipLevel) {
    static constexpr std::array<const char*, 5> columns{"bronze", "slver", "gold", "platinum", "diamond"};
    // Level 1 reads index 0 ("bronze") and level 5 index 4 ("diamond"); 0 and 6 give an empty
    // name, which extraCoins() turns into 0.
    if (vipLevel < 1 || vipLevel > static_cast<std::int64_t>(columns.size()))
        return {};
    return columns[static_cast<std::size_t>(vipLevel - 1)];
}

core::Value PurchasePayout::extraCoins(std::int64_t coinsId, std::int64_t vipLevel) {
    const core::Value row = ConfigDataCenter::getData("user_spend", coinsId);
    const std::string column = vipFactorColumn(vipLevel);
    if (!row.isRecord() || column.empty())
        return 0;
    return money::withBonusAndFactor(row.getInt("coins"), row.get("free"), row.get(column));
}

void PurchasePayout::start(const std::shared_ptr<engine::Node>& panel,
                           const std::shared_ptr<engine::Node>& startNode, Plan plan) {
    run_ = std::make_shared<const bool>(true);
    plan_ = std::move(plan);
    lock_.take();
    if (panel && startNode)
        CoinFlight::fly(panel, startNode, plan_.flight);

    // A buyer of VIP level 0 takes endAtWithoutExtra even when the plan allows extra coins.
    const double endAt = opensExtraCoins(plan_) ? plan_.endAt : plan_.endAtWithoutExtra;
    std::weak_ptr<engine::Node> weak = panel;
    std::weak_ptr<const bool> run = run_;
    // Each step keeps the panel alive while it runs, also when the screen's
    // end closes the panel (which may own this payout).
    auto step = [this, weak, run](void (PurchasePayout::*what)()) {
        return [this, weak, run, what] {
            auto keep = weak.lock();
            // Tested before this is used: an expired token can mean that the payout itself is
            // gone.
            if (!keep || run.expired())
                return;
            (this->*what)();
        };
    };
    // With an end at 1.5 both parts share one step, so their order doesn't hang on two timers due
    // at the same moment; an end at 2.5 gets two steps.
    if (endAt <= kFlyCoinsAt) {
        Tools::runFunWithDelay(panel, step(&PurchasePayout::flyCoinsAndEnd), kFlyCoinsAt);
        return;
    }
    Tools::runFunWithDelay(panel, step(&PurchasePayout::flyCoins), kFlyCoinsAt);
    Tools::runFunWithDelay(panel, step(&PurchasePayout::end), endAt);
}

void PurchasePayout::flyCoins() {
    core::Value data = core::Value::record();
    // Without a number the key is left out, so listeners see no gold rather than 0.
    if (plan_.gold.isNumber())
        data.set("gold", plan_.gold);
    Notify::dispatch(EventNames::Notify_Fly_Coins, data);
    if (!opensExtraCoins(plan_))
        Notify::dispatch(EventNames::Notify_UserInfo_Update);
}

void PurchasePayout::flyCoinsAndEnd() {
    // The lock goes first, so the count starts on a free screen.
    lock_.release();
    flyCoins();
    end();
}

void PurchasePayout::end() {
    run_.reset();
    lock_.release();
    if (opensExtraCoins(plan_)) {
        Command::createModule(kExtraCoinModule,
                              core::Value::record({{"vipLevel", plan_.vipLevel},
                                                   {"gold", extraCoins(plan_.coinsId, plan_.vipLevel)}}));
    }
    // Taken out first: the screen's end may close the panel that holds us.
    auto onEnd = std::move(plan_.onEnd);
    // A moved-from function has an unspecified value, so it is emptied explicitly.
    plan_.onEnd = nullptr;
    if (onEnd)
        onEnd();
}

void PurchasePayout::release() {
    run_.reset();
    lock_.release();
}

} // namespace app
