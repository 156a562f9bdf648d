#pragma once
// DailyBonusPanel: the seven-day sign-in calendar and its collect button.
//
// Today's day d is the sign-in day count (today included) folded onto the
// week: the count itself up to 7, then ((count - 1) mod 7) + 1, so day 8 is
// day 1 again; a count below 1 marks no day. Each day shows its reward,
// "$" and the level's daily_bonus times the day's multiplier (1, 2, 3, 4,
// 6, 8, 10) in plain digits, at scale 0.8 from level 180 on. Days before d
// are drawn collected (highlighted title, frame, mark), days after d still
// to come; day d is drawn as reached, with its mark only once today is
// signed.
//
// The button disables itself on the first press, so a second press cannot
// send again; the control gives it back when the request fails, and then
// also shows the close button, so the popup never locks the lobby.

#include "app/framework/view/BasePanel.h"
#include "app/game/component/CoinsAnimationNode.h"
#include "engine/ui/Widget.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace app {

class DailyBonusPanel : public BasePanel {
public:
    static constexpr PanelResource<DailyBonusPanel> RESOURCE_FILENAME{"daily_bonus/DailyBonusLayer.csb"};
    static void bindableHandlers(PanelHandlers& h) {
        BasePanel::bindableHandlers(h);
        h.add("onClickCollectCallback", &DailyBonusPanel::onClickCollectCallback);
        h.add("onCloseCallback", &DailyBonusPanel::onCloseCallback);
    }

    static constexpr int kDays = 7;
    static constexpr std::array<std::int64_t, kDays> kMultipliers{1, 2, 3, 4, 6, 8, 10};
    static constexpr std::int64_t kSmallAmountLevel = 180;
    static constexpr double kSmallAmountScale = 0.8;
    // The stamp of today's mark.
    static constexpr double kStampScale = 1.5;
    static constexpr double kStampFade = 0.8;
    static constexpr double kStampShrink = 0.2;

    // Today's day of the week (1 to 7) for a day count, 0 for none.
    static int todayOf(std::int64_t signStep);
    // "$" and the reward of a day (1 to 7) in plain digits.
    static std::string amountText(std::int64_t dailyBonus, int day);

    // Draws the calendar for the day count and whether today is signed.
    void initView(std::int64_t step, bool signedToday);
    // Stamps today's mark (nothing for a count that marks no day).
    void signToday(std::int64_t step);
    // The coin flight from the collect button, with its shine.
    CoinsAnimationNode::Ptr flyCoinsView();

    void onClickCollectCallback(const engine::Widget::Ptr& sender);
    void onCloseCallback(const engine::Widget::Ptr& sender);

    // The way back after a failed request: the button again, and a close.
    void offerRetry();
    engine::Widget::Ptr getCollectButton() const { return mCollectBtn.lock(); }
    engine::Node::Ptr dayNode(const char* stem, int day) const;

protected:
    void onCreate() override;

private:
    std::weak_ptr<engine::Widget> mCollectBtn;
};

} // namespace app
