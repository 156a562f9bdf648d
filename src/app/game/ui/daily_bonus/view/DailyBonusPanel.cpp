/*
 * Draws the sign-in calendar and plays its collect effects. initView sets the amounts and marks of
 * every day from the day count, and signToday later stamps the current day's mark. The collect
 * press disables the button and goes to the control, which answers with signToday and flyCoinsView
 * on success or offerRetry on failure.
 */
#include "app/game/ui/daily_bonus/view/DailyBonusPanel.h"

#include "app/data/ConfigDataCenter.h"
#include "app/data/GameDataCenter.h"
#include "app/framework/util/LabelText.h"
#include "app/framework/util/NodeHelpers.h"
#include "app/game/component/CoinFlight.h"
#include "app/game/ui/daily_bonus/control/DailyBonusControl.h"
#include "engine/action/FadeIn.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"

namespace app {

// Maps the running day count onto the calendar, 1 to kDays, and gives 0 for a count below 1.
// Subtracting before the remainder keeps the last day: kDays stays kDays, and kDays + 1 starts
// again at 1.
int DailyBonusPanel::todayOf(std::int64_t signStep) {
    if (signStep < 1)
        return 0;
    return static_cast<int>((signStep - 1) % kDays) + 1;
}

std::string DailyBonusPanel::amountText(std::int64_t dailyBonus, int day) {
    // The range check also guards the table index, which counts from 0 while days count from 1.
    if (day < 1 || day > kDays)
        return "$0";
    return "$" + std::to_string(dailyBonus * kMultipliers[static_cast<std::size_t>(day - 1)]);
}

void DailyBonusPanel::onCreate() {
    mCollectBtn = std::dynamic_pointer_cast<engine::Widget>(getNode("collectBtn"));
}

engine::Node::Ptr DailyBonusPanel::dayNode(const char* stem, int day) const {
    return getNode(std::string(stem) + std::to_string(day));
}

void DailyBonusPanel::initView(std::int64_t step, bool signedToday) {
    const UserInfo& user = *GameDataCenter::instance().UserInfo;
    const core::Value row = ConfigDataCenter::getData("user_level", core::Value(user.level()));
    const std::int64_t dailyBonus = row.getInt("daily_bonus");
    const bool small = user.level() >= kSmallAmountLevel;
    const int today = todayOf(step);
    for (int i = 1; i <= kDays; ++i) {
        if (auto label = dayNode("jiangli_coins", i)) {
            LabelText::set(*label, amountText(dailyBonus, i));
            if (small)
                label->setScale(kSmallAmountScale);
        }
        // With a count of 3, days 1 to 3 are highlighted. Days 1 and 2 show "claimed" at once, day
        // 3 only if signedToday is set. When today is 0, no day is reached.
        const bool reached = today > 0 && i <= today;
        S_V(dayNode("label_day", i), !reached);
        S_V(dayNode("noCollect_title", i), !reached);
        S_V(dayNode("label_day_high", i), reached);
        S_V(dayNode("collect_title", i), reached);
        S_V(dayNode("collect_frame", i), reached);
        S_V(dayNode("claimed", i), reached && (i < today || signedToday));
    }
}

void DailyBonusPanel::signToday(std::int64_t step) {
    const int today = todayOf(step);
    auto mark = today > 0 ? dayNode("claimed", today) : nullptr;
    if (!mark)
        return;
    // Made transparent and scaled before the action runs, so the mark does not flash at its final
    // look. It fades in at kStampScale, then shrinks to 1.0.
    mark->setVisible(true);
    mark->setOpacity(0);
    mark->setScale(kStampScale);
    mark->runAction(engine::Sequence::create(engine::FadeIn::create(kStampFade),
                                             engine::ScaleTo::create(kStampShrink, 1.0)));
}

CoinsAnimationNode::Ptr DailyBonusPanel::flyCoinsView() {
    return CoinFlight::fly(shared_from_this(), getCollectButton(), CoinFlight::kReward);
}

void DailyBonusPanel::onClickCollectCallback(const engine::Widget::Ptr&) {
    auto btn = getCollectButton();
    if (!btn || !btn->isEnabled())
        return;
    // Disabled before the control is called, so that a failure reported during the call can enable
    // it again through offerRetry without being overwritten here.
    btn->setEnabled(false);
    if (auto control = std::dynamic_pointer_cast<DailyBonusControl>(getControl()))
        control->onCollect();
}

void DailyBonusPanel::onCloseCallback(const engine::Widget::Ptr&) {
    if (auto control = getControl())
        control->removeSelf();
}

void DailyBonusPanel::offerRetry() {
    if (auto btn = getCollectButton())
        btn->setEnabled(true);
    S_V(getNode("closeBtn"), true);
}

} // namespace app
