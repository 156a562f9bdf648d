#pragma once
// WheelBonusPanel: the stage of the lucky wheel, a coin wheel of 16 sectors
// inside a multiplier wheel of 6, both turned to the sectors the server
// chose (the hourly reward record's wheelID and vipWheelID, read at the
// start of each spin).
//
// Amounts. Coin sector i shows bonus(i) of dict_wheel_bonus x the factor x
// wheel_bouns of the player's user_level row, comma grouped; the win uses
// that product rounded up. The factor is 1 at first and 10 in the gold
// state. A multiplier sector shows its label while the unlock limit
// (wheel_bonus of the player's user_vip row, 1 without one) reaches its
// multiplier, else its lock; that is decided once, at opening. The winning
// multiplier is sector v's when v is at most the limit read at the stop (a
// sector number against the limit), else sector 1's.
//
// States (spinState): 0 the spin button does nothing; 1 the free spin may
// start (5.3 s after opening); 2 the gold state, the spin button opens the
// purchase offer; 3 the bought spin runs.
//
// A spin: the spin-start effects at once, the motion (WheelMotion) 0.5 s
// later on three per-frame timers of the panel; once both wheels stand,
// the win effects at 1 s and the win popup at 3 s. The free spin's popup
// leads into the gold state (3 s, music 888103); the bought spin's into the
// exit (2.6 s), which ends in removeView and the control's onClose.
//
// Around the spins (timelines of the panel): the entrance, the arrow's bob
// (a 0.5 s timer), 36 bulbs on the multiplier wheel's ring, 16 stars on the
// coin wheel's rim, the static and the animated spotlights of the free and
// the gold set, and the win effects.
//
// Every timer of the panel (the three frame timers, the bob) is removed by
// removeView and again when the panel leaves the scene, however it goes;
// the timelines and delayed steps are actions of the panel and die with it.

#include "app/framework/view/BasePanel.h"
#include "app/game/ui/luckwheel/model/WheelMotion.h"
#include "core/Value.h"
#include "engine/scene/Node.h"
#include "engine/scene/Vec2.h"
#include "engine/ui/Widget.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace app {

class WheelBonusControl;

class WheelBonusPanel : public BasePanel {
public:
    static constexpr PanelResource<WheelBonusPanel> RESOURCE_FILENAME{"luckwheel/WheelBonusPanel.csb"};
    static void bindableHandlers(PanelHandlers& h) {
        BasePanel::bindableHandlers(h);
        h.add("onClickSpinCallback", &WheelBonusPanel::onClickSpinCallback);
        h.add("onClickCloseCallback", &WheelBonusPanel::onClickCloseCallback);
    }

    enum SpinState { Idle = 0, FreeReady = 1, GoldReady = 2, PaySpin = 3 };
    enum class Set { Free = 1, Gold = 2 };
    enum class Pace { Slow = 1, Fast = 2 };

    // Times of the run, in seconds.
    static constexpr double kEnterTime = 5.3;
    static constexpr double kGoldSwitchTime = 3.0;
    static constexpr double kExitTime = 2.6;
    static constexpr double kMotionDelay = 0.5;
    static constexpr double kRestDelay = 0.18;
    static constexpr double kRestTime = 1.5;
    static constexpr double kPointerBackTime = 1.0;
    static constexpr double kWinEffectsAt = 1.0;
    static constexpr double kWinPopupAt = 3.0;
    static constexpr double kBobInterval = 0.5;
    static constexpr double kBobTime = 0.3;
    static constexpr double kBobReach = 30;
    static constexpr double kGoldFactor = 10;

    // Sounds.
    static constexpr std::int64_t kPointerTick = 888204;
    static constexpr std::int64_t kWinSound = 888203;
    static constexpr std::int64_t kGoldMusic = 888103;

    // The art's places, in the coordinates of the node holding each effect:
    // bulbs around the bulb holder's origin (the wheels' centre), stars
    // around a point of the star holder, spotlights and win effects in
    // their full-screen holders.
    static constexpr int kBulbs = 36;
    static constexpr int kStars = 16;
    static constexpr double kBulbRadius = 252;
    static constexpr double kStarRadius = 176;
    static constexpr engine::Vec2 kStarCentre{0, 0};
    static constexpr std::array<engine::Vec2, 4> kSpotlightPlaces{
        {{150, 430}, {150, 170}, {986, 430}, {986, 170}}};
    static constexpr engine::Vec2 kWinCoinPlace{568, 440};
    static constexpr engine::Vec2 kWinTimesPlace{568, 522};

    // Positions on a ring: n places from straight up, clockwise.
    static std::vector<engine::Vec2> ringPlaces(int n, double radius, engine::Vec2 centre = {0, 0});

    void onClickSpinCallback(const engine::Widget::Ptr& sender);
    void onClickCloseCallback(const engine::Widget::Ptr& sender);

    // The entrance; ends in state 1.
    void toEnter();
    // The bought spin, once the purchase is confirmed.
    void spinForPay();
    void updateCoinsValue(double factor);
    void updateVipValue();
    // The end of the exit: timers stopped, then the control's onClose.
    void removeView();

    // The timelines and effects.
    void toExit();
    void updateSpinState();
    void runSpinAction();
    void winAnimationView();
    void removeWinAnimationView();
    void removeSpotlightAnimation(Set set);
    void arrowRepeatMove();
    void removeArrowRepeat();
    void lightAnimationView(Set set);
    void spinLightAniView(Pace pace);
    void removeLightAnimationView();
    void spotlightAnimationView(Set set, bool shown);
    // 1 out, 2 home; a slide of `time` seconds.
    void toMoveArrow(int direction, double time = 1.0);

    int getSpinState() const { return spinState; }
    int getState() const { return state; }
    bool getIsPaySpin() const { return isPaySpin; }
    bool getIsClickClose() const { return isClickClose; }
    bool isGold() const { return mGold; }
    std::int64_t coinsOf(int sector) const { return coins.at(static_cast<std::size_t>(sector)); }
    const core::Value& vipbetOf(int sector) const { return vipbet.at(static_cast<std::size_t>(sector)); }
    const WheelMotion& motion() const { return mMotion; }
    // The frame timers and the bob still registered.
    int liveTimers() const;
    engine::Vec2 arrowHome() const { return {arrowPosX, arrowPosY}; }

    // The unlock limit of the player's VIP level now.
    static double unlockLimit();
    // The winning multiplier sector of v under that limit.
    static int winningVipSector(int v, double limit);

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    std::shared_ptr<WheelBonusControl> wheelControl() const;
    engine::Node::Ptr node(const char* name) const;
    void startSpin();
    void startMotion();
    void onCoinFrame(double dt);
    void onVipFrame(double dt);
    void onCheckFrame(double dt);
    void onBothStopped();
    void stopFrameTimers();
    // The frame timers and the bob.
    void stopTimers();
    void fitLogos();
    // Both wheels and the spin button come in (true) or go out.
    void popWheels(bool in);
    // An effect holder emptied; nullptr when the layout has none.
    engine::Node::Ptr clearHolder(const std::string& name);
    // A timeline of the panel: each step at its time from now, given the
    // panel (it holds the panel weakly).
    using Step = std::function<void(WheelBonusPanel&)>;
    void runTimeline(std::vector<std::pair<double, Step>> steps);
    std::weak_ptr<WheelBonusPanel> weakSelf();
    void fillHolder(const char* holder, const std::vector<engine::Vec2>& places, const std::string& odd,
                    const std::string& even);

    std::array<std::int64_t, WheelMotion::kCoinSectors + 1> coins{};
    std::array<core::Value, WheelMotion::kVipSectors + 1> vipbet{};
    int spinState = Idle;
    int state = 1;
    bool isPaySpin = false;
    bool isClickClose = false;
    bool mGold = false;
    bool mFilled = false;

    WheelMotion mMotion;
    engine::TimerHandle mCoinTimer = 0;
    engine::TimerHandle mVipTimer = 0;
    engine::TimerHandle mCheckTimer = 0;
    engine::TimerHandle mBobTimer = 0;
    // What the frame timers turn: the coin wheel and its pointer, the
    // multiplier wheel and its ring of bulbs.
    std::weak_ptr<engine::Node> mCoinWheel, mPointer, mVipWheel, mRing;
    bool mBobOut = false;

    std::weak_ptr<engine::Node> aniArrow;
    double arrowPosX = 0;
    double arrowPosY = 0;
    engine::Vec2 mIndicatorHome;
};

} // namespace app
