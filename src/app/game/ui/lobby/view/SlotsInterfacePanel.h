#pragma once
// SlotsInterfacePanel: the machine control bar along the bottom of every
// machine screen ("controlbar/slots_share_ctn.csb"). It shows the total bet,
// the win of the last spin (or the free-spin winnings so far) and the
// free-spin counter, and holds the bet buttons, the paytable button and the
// spin area. Its control (a SlotsInterfaceDriver) builds it as
// "SlotsInterfacePanel", shows it as a decoration pinned at the bottom
// centre and drives its states; the view hands the player's presses back to
// it. The view reads the machine and spin models itself.
//
// The spin area is four faces in one place, exactly one of them shown:
//
//   state                       face shown        enabled
//   1 State_NormalSpin_ON       spinBtn           spinBtn
//   2 State_NormalSpin_OFF      spinBtn           nothing
//   3 State_StopSpin_ON         stopBtn           stopBtn
//   4 State_StopSpin_OFF        stopBtn           nothing
//   5 State_AutoStopSpin_ON     auto_stopBtn      auto_stopBtn
//   6 State_AutoStopSpin_OFF    auto_stopBtn      nothing
//   7 State_FreeSpin_ON         freespinBtn       nothing (never enabled)
//
// The paytable and bet buttons are not part of the state: lockUI and
// unLockUI switch them.
//
// The spin button. A press that starts in state 1 runs a per-frame timer;
// once it has been held for more than 600 ms it starts an auto spin while
// the finger is still down, and its release does nothing. Released sooner,
// it is a normal spin; slid off the button, nothing. Only one press runs at
// a time: a second finger on the button while one press runs does not start
// another. A press is cut off, starting nothing then or at its release, when
// the global touch lock engages while it is held (the lock swallows the
// release, so the timer could not otherwise know the finger has gone) or
// when the spin face leaves state 1 under it.
//
// Labels. The total-bet label always shows plain digits. The win label and
// the free-spin counter count up over 0.5 s showing comma-grouped amounts; a
// count that starts from a label's shown amount reads it back first, and a
// label that shows no number counts from 0.
//
// Everything the view starts (the press timer, its counts) stops when it
// leaves the scene.

#include "app/framework/view/BasePanel.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

#include <cstdint>
#include <memory>
#include <string>

namespace app {

class SlotsInterfaceDriver;

class SlotsInterfacePanel : public BasePanel {
public:
    static constexpr PanelResource<SlotsInterfacePanel> RESOURCE_FILENAME{"controlbar/slots_share_ctn.csb"};

    static constexpr int State_NormalSpin_ON = 1;
    static constexpr int State_NormalSpin_OFF = 2;
    static constexpr int State_StopSpin_ON = 3;
    static constexpr int State_StopSpin_OFF = 4;
    static constexpr int State_AutoStopSpin_ON = 5;
    static constexpr int State_AutoStopSpin_OFF = 6;
    static constexpr int State_FreeSpin_ON = 7;

    // Held longer than this (milliseconds), a press is an auto spin.
    static constexpr double kLongPressMs = 600;
    // Every count-up of the bar takes this long.
    static constexpr double kCountSeconds = 0.5;
    // The max-bet effect (dict_animation animation id, action 1) and how far
    // below the total-bet label it plays.
    static constexpr std::int64_t ani_max_bet = 8830000;
    static constexpr double kMaxBetEffectDrop = 15;

    static void bindableHandlers(PanelHandlers& h) {
        BasePanel::bindableHandlers(h);
        h.add("onSpinTouchCallback", &SlotsInterfacePanel::onSpinTouchCallback);
        h.add("onNormalStopCallback", &SlotsInterfacePanel::onNormalStopCallback);
        h.add("onAutoStopCallback", &SlotsInterfacePanel::onAutoStopCallback);
        h.add("onMaxBetCallback", &SlotsInterfacePanel::onMaxBetCallback);
        h.add("onAddBetCallback", &SlotsInterfacePanel::onAddBetCallback);
        h.add("onSubBetCallback", &SlotsInterfacePanel::onSubBetCallback);
        h.add("onPaytableCallback", &SlotsInterfacePanel::onPaytableCallback);
    }

    // --- Spin-button states ------------------------------------------------
    // Each sets curState and applies it.
    void enableNormalSpin();       // 1
    void disableNormalSpin();      // 2, but no change from 1
    void enableNormalStopSpin();   // 3
    void disableNormalStopSpin();  // 4
    void enableAutoStopSpin();     // 5
    void disableAutoStopSpin();    // 6
    void enableFreeSpinSpin();     // 7
    // Shows and enables the faces of `status` (curState when 0). A state
    // outside 1 to 7 is logged and changes nothing.
    void changeSpinState(int status = 0);
    int getCurState() const { return curState; }

    // --- Labels ------------------------------------------------------------
    // Total bet as plain digits; the win label the free-spin winnings (while
    // free spins run) or 0, as plain digits, with any count on it stopped.
    void initView();
    // The number the total-bet label shows, 0 when it shows none.
    std::int64_t getTotalBetValue() const;
    // The win label to "0", its count stopped (each spin start).
    void clearView();
    // The result: outside free spins the win label counts from 0 to the
    // spin's win and the top bar is told to count to the player's gold;
    // during free spins it counts on from its shown amount to the free-spin
    // winnings. The total-bet label shows the total bet.
    void refreshView();
    // After a bonus game: counts 0 -> winGold; outside free spins the top
    // bar is told.
    void updateCoins(std::int64_t winGold);
    // A cascade step: counts on from the shown amount to winGold; outside
    // free spins the top bar adds curWinGold to its shown gold.
    void updateDropCoins(std::int64_t winGold, std::int64_t curWinGold);
    // A jackpot: outside free spins 0 -> winGold and the top bar is told;
    // during free spins the shown amount + winGold.
    void updateJackpotCoins(std::int64_t winGold);
    // The total-bet label shows the driver's bet change of `type`, without
    // the max-bet effect.
    void refreshTotalBet(int type);
    // The free-spin counter shows the free spins left, as plain digits.
    void updateFreeSpinTimes();
    // The free-spin counter counts on by `num`.
    void addFreeSpinTimes(std::int64_t num);

    // --- Max-bet effect ----------------------------------------------------
    // Plays the effect when the range has more than one bet and `totalPet` is
    // the total bet of the highest one.
    void showMaxBetAnimation(std::int64_t totalPet);
    // A new effect player beside the total-bet label, 15 design units lower.
    void particleAnimation();

    // --- Locks -------------------------------------------------------------
    // Paytable and bet buttons off.
    void lockUI();
    // State 1, and the paytable and bet buttons on.
    void unLockUI();

    // --- Button handlers (bound from the layout) ---------------------------
    void onSpinTouchCallback(const engine::Widget::Ptr& sender, engine::TouchEventType eventType);
    void onNormalStopCallback(const engine::Widget::Ptr& sender);
    void onAutoStopCallback(const engine::Widget::Ptr& sender);
    void onMaxBetCallback(const engine::Widget::Ptr& sender);
    void onAddBetCallback(const engine::Widget::Ptr& sender);
    void onSubBetCallback(const engine::Widget::Ptr& sender);
    void onPaytableCallback(const engine::Widget::Ptr& sender);

    // Whether a press timer runs, and how long the press has been held (ms).
    bool isPressTiming() const { return touchHandler != 0; }
    double getTouchTimer() const { return touchTimer; }

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    std::shared_ptr<SlotsInterfaceDriver> driver(const char* what) const;
    void startPress();
    void stepPress(double dt);
    void stopPress();
    void setBetLabel(std::int64_t totalBet);
    // Counts `label` from `from` to `to` over kCountSeconds.
    static void countLabel(const engine::Node::Ptr& label, double from, double to);
    // The amount a label shows (comma grouping removed), or 0 when it shows
    // none (logged).
    static double shownAmount(const engine::Node::Ptr& label, const char* which);
    static void setLabel(const engine::Node::Ptr& label, const std::string& text);
    static void tellTopBar(const core::Value& data = {});
    static bool freeSpinsRun();

    int curState = State_NormalSpin_ON;
    double touchTimer = 0;
    engine::TimerHandle touchHandler = 0;
    // The press was cut off (touch lock, state change): its release starts nothing.
    bool pressCut_ = false;

    engine::Node::Ptr mWinLabel;
    engine::Node::Ptr mTotalBetLabel;
    engine::Node::Ptr mFreeSpinCount;
    engine::Widget::Ptr mPaytableBtn;
    engine::Widget::Ptr mAddBetBtn;
    engine::Widget::Ptr mSubBetBtn;
    engine::Widget::Ptr mMaxBetBtn;
    engine::Widget::Ptr mSpinBtn;
    engine::Widget::Ptr mStopBtn;
    engine::Widget::Ptr mAutoStopBtn;
    engine::Widget::Ptr mFreeSpinBtn;
};

} // namespace app
