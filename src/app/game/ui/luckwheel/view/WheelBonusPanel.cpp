/*
 * Runs the lucky wheel panel as a chain of timed phases: entrance, free spin, switch to the gold
 * state, bought spin and exit. The phases are lists of steps handed to runTimeline, while
 * spinState decides what the spin button may do. During a spin mMotion owns the angles, and
 * per-frame timers copy them to the nodes until both wheels have stopped. onBothStopped then fixes
 * the win and opens the popup, whose closing callback leads either into updateSpinState or into
 * toExit. The order matters: onCreate fills the tables first, and toEnter records the arrow's home
 * before toMoveArrow or the bob can use it.
 */
#include "app/game/ui/luckwheel/view/WheelBonusPanel.h"

#include "app/base/Debug.h"
#include "app/data/ConfigDataCenter.h"
#include "app/data/GameDataCenter.h"
#include "app/ext/number.h"
#include "app/framework/command/Command.h"
#include "app/framework/util/LabelText.h"
#include "app/framework/util/NodeHelpers.h"
#include "app/game/ResourceManager.h"
#include "app/game/component/BaseAnimation.h"
#include "app/game/ui/luckwheel/control/WheelBonusControl.h"
#include "app/game/util/AudioManager.h"
#include "engine/action/CallFunc.h"
#include "engine/action/Delay.h"
#include "engine/action/Ease.h"
#include "engine/action/FadeIn.h"
#include "engine/action/FadeOut.h"
#include "engine/action/FadeTo.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RotateBy.h"
#include "engine/action/RotateTo.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace app {

namespace {

// Only the width is compared with the frame, to detect a narrow screen; the height gives the logo
// scale in fitLogos.
constexpr double kDesignWidth = 1136;
constexpr double kDesignHeight = 640;
constexpr const char* kAnimationDir = "animation/ani_luckwheel/";
constexpr const char* kLightDir = "luckwheel/";

void fade(const engine::Node::Ptr& n, std::uint8_t opacity) {
    if (n)
        n->setOpacity(opacity);
}

// The entrance (scale 0.3, fade in, scale 1, one after another) or the exit
// (scale 0.9, fade out, scale 0.1); a wheel also turns once meanwhile.
void pop(const engine::Node::Ptr& n, bool in, bool turns) {
    if (!n)
        return;
    engine::ActionPtr seq =
        in ? engine::Sequence::create(engine::ScaleTo::create(0.1, 0.3), engine::FadeIn::create(0.5),
                                      engine::ScaleTo::create(0.5, 1.0))
           : engine::Sequence::create(engine::ScaleTo::create(0.1, 0.9), engine::FadeOut::create(0.2),
                                      engine::ScaleTo::create(0.3, 0.1));
    n->runAction(turns ? engine::Spawn::create(seq, engine::RotateBy::create(1.0, 360)) : seq);
}

// An effect of the art added to `parent` at `at`; one whose layout does not
// load is logged and left out (nullptr).
BaseAnimation::Ptr addAnimation(const engine::Node::Ptr& parent, const std::string& file,
                                const std::string& name, engine::Vec2 at) {
    try {
        auto ani = BaseAnimation::create(file, name);
        ani->setPosition(at);
        parent->addChild(ani);
        return ani;
    } catch (const std::exception& e) {
        Debug::logError("WheelBonusPanel: %s", e.what());
        return nullptr;
    }
}

// After 0.1 s, a slide of `time` seconds to `to` with a sine ease-out.
void slideTo(const engine::Node::Ptr& n, engine::Vec2 to, double time) {
    if (!n)
        return;
    n->runAction(engine::Sequence::create(engine::Delay::create(0.1),
                                          engine::Ease::sineOut(engine::MoveTo::create(time, to))));
}

// The digit is part of layout node names: the free set's third static spotlight is "spotLight1_3",
// and the gold set's animated holder is "spotLightNode2".
std::string setSuffix(WheelBonusPanel::Set set) {
    return set == WheelBonusPanel::Set::Free ? "1" : "2";
}

} // namespace

std::vector<engine::Vec2> WheelBonusPanel::ringPlaces(int n, double radius, engine::Vec2 centre) {
    std::vector<engine::Vec2> places;
    for (int i = 0; i < n; ++i) {
        // Sine on x and cosine on y start the ring at the top and run clockwise with y pointing
        // up. For n = 16, radius 176 and centre (0, 0), i = 0 gives (0, 176) and i = 4 gives (176,
        // 0). With n of zero or less the loop does not run, so nothing is divided by zero.
        const double a = 2 * std::numbers::pi * i / n;
        places.push_back({centre.x + radius * std::sin(a), centre.y + radius * std::cos(a)});
    }
    return places;
}

double WheelBonusPanel::unlockLimit() {
    const auto& user = *GameDataCenter::instance().UserInfo;
    const core::Value row = ConfigDataCenter::getData("user_vip", core::Value(user.vipLevel()));
    // Both a missing row and a field that is not a number fall back to 1.0, so callers get a
    // usable limit in either case.
    const core::Value limit = row.isRecord() ? row.get("wheel_bonus") : core::Value();
    return limit.isNumber() ? limit.asDouble() : 1.0;
}

// With a limit of 3, v = 3 stays 3, while v = 4 falls back to sector 1. The result is used as an
// index into vipbet.
int WheelBonusPanel::winningVipSector(int v, double limit) {
    return v <= limit ? v : 1;
}

// Gives nullptr when no control is attached or it has another type, so callers test the result
// before using it.
std::shared_ptr<WheelBonusControl> WheelBonusPanel::wheelControl() const {
    return std::dynamic_pointer_cast<WheelBonusControl>(getControl());
}

engine::Node::Ptr WheelBonusPanel::node(const char* name) const {
    return getNode(name);
}

int WheelBonusPanel::liveTimers() const {
    auto& scheduler = engine::Director::getInstance().getScheduler();
    int n = 0;
    for (auto handle : {mCoinTimer, mVipTimer, mCheckTimer, mBobTimer}) {
        // A handle of 0 stands for "no timer". The scheduler is asked as well, so a handle whose
        // timer has already gone is not counted.
        if (handle != 0 && scheduler.isScheduled(handle))
            ++n;
    }
    return n;
}

// --- Creation -----------------------------------------------------------------------------

void WheelBonusPanel::onCreate() {
    // A repeated call must not run the setup again: fitLogos adds 30 to the free logo's current x,
    // so a second pass would shift it further.
    if (mFilled)
        return;
    mFilled = true;
    // What the entrance brings in.
    for (const char* name : {"normalBg", "payBg", "normalShadow", "payShadow"}) {
        // The node is made visible but fully transparent, because the timelines bring it in by
        // opacity alone.
        auto n = node(name);
        S_V(n, true);
        fade(n, 0);
    }
    for (const char* name : {"spinBtn", "wheelSprite1", "wheelSprite2"}) {
        if (auto n = node(name)) {
            // Without cascading, the children of these nodes would stay visible while the node
            // itself is at opacity 0.
            n->setCascadeOpacityEnabled(true);
            n->setOpacity(0);
        }
    }
    // These two come in by sliding, so they stay hidden until toEnter has moved them off screen
    // and shows them there.
    S_V(node("indicatorNode"), false);
    S_V(node("arrowNode"), false);

    isPaySpin = false;
    spinState = Idle;
    // Index 0 stays unused so that sector numbers index the array directly. This must come before
    // updateVipValue, which compares these multipliers with the limit.
    for (int i = 1; i <= WheelMotion::kVipSectors; ++i)
        vipbet[static_cast<std::size_t>(i)] =
            ConfigDataCenter::getData("dict_vip_wheel_bonus", i).get("bonus");
    // 1 marks the free spin as still to be settled; onBothStopped reads it to choose what follows
    // the popup and then sets it to 0.
    state = 1;
    fitLogos();
    updateCoinsValue(1);
    updateVipValue();
}

void WheelBonusPanel::onDestroy() {
    // However the panel goes (the exit, the module closed with its scene,
    // mid-spin), nothing of it keeps running.
    stopTimers();
}

void WheelBonusPanel::fitLogos() {
    const auto frame = engine::Director::getInstance().getFrameSize();
    // A frame of unknown size would divide by zero below, and one at least 1136 wide keeps the
    // layout's own logo places.
    if (frame.width <= 0 || frame.height <= 0 || frame.width >= kDesignWidth)
        return;
    auto logoFree = node("logoFree");
    auto logoPay = node("logoPay");
    // A frame of 1024 x 768 gives 640 / 768, about 0.83; at a height of 640 the scale is 1 and
    // only the shift is left.
    const double scale = kDesignHeight / frame.height;
    if (logoFree) {
        logoFree->setScale(scale);
        logoFree->setPositionX(logoFree->getPositionX() + 30);
    }
    if (logoPay) {
        logoPay->setScale(scale);
        // Reads the free logo's x after its shift, so the pay logo ends 15 to the right of the
        // moved one, not of the layout's place.
        if (logoFree)
            logoPay->setPositionX(logoFree->getPositionX() + 15);
    }
}

void WheelBonusPanel::updateCoinsValue(double factor) {
    const auto& user = *GameDataCenter::instance().UserInfo;
    const core::Value levelRow = ConfigDataCenter::getData("user_level", core::Value(user.level()));
    const double levelFactor = levelRow.getDouble("wheel_bouns", 1.0);
    for (int i = 1; i <= WheelMotion::kCoinSectors; ++i) {
        const double bonus = ConfigDataCenter::getData("dict_wheel_bonus", i).getDouble("bonus");
        const double amount = bonus * factor * levelFactor;
        // A bonus of 200 with factor 10 and level factor 1.5 gives 3000. A product of 1250.5 is
        // stored as 1251, while the label is given the product before rounding.
        coins[static_cast<std::size_t>(i)] = static_cast<std::int64_t>(std::ceil(amount));
        LabelText::set(node(("number" + std::to_string(i)).c_str()), number::commaSeperate(amount));
    }
}

void WheelBonusPanel::updateVipValue() {
    const double limit = unlockLimit();
    for (int i = 1; i <= WheelMotion::kVipSectors; ++i) {
        const std::string n = std::to_string(i);
        const core::Value& bet = vipbet[static_cast<std::size_t>(i)];
        // A multiplier missing from the table is not a number and therefore shows its lock. With a
        // limit of 3, a multiplier of 3 is unlocked and one of 5 is locked.
        const bool unlocked = bet.isNumber() && limit >= bet.asDouble();
        S_V(node(("vipBetLabel" + n).c_str()), unlocked);
        S_V(node(("lock" + n).c_str()), !unlocked);
    }
}

// --- Buttons ------------------------------------------------------------------------------

void WheelBonusPanel::onClickSpinCallback(const engine::Widget::Ptr&) {
    if (spinState == FreeReady) {
        // Leaving FreeReady before the spin starts makes a second tap fall through both branches,
        // so one free spin cannot be started twice.
        spinState = Idle;
        startSpin();
    } else if (spinState == GoldReady) {
        // The state stays GoldReady here, so the offer can be opened again after it was declined;
        // only spinForPay moves on to PaySpin.
        if (auto control = wheelControl())
            control->showToChargePopup();
    }
}

void WheelBonusPanel::onClickCloseCallback(const engine::Widget::Ptr&) {
    // Set once and not reset in this class, so further taps cannot start a second exit timeline
    // beside the first.
    if (isClickClose)
        return;
    auto control = wheelControl();
    if (control && control->purchasePending()) {
        // The store has been paid and the server not heard yet: the spin
        // must have a wheel to be shown on.
        Command::showTips(WheelBonusControl::kWaitTip);
        return;
    }
    // Idle makes the spin button dead during the exit and also makes spinForPay refuse to start.
    spinState = Idle;
    isClickClose = true;
    toExit();
}

void WheelBonusPanel::spinForPay() {
    // Only the gold state accepts a bought spin, so a confirmation that arrives twice starts one
    // spin.
    if (spinState != GoldReady)
        return;
    S_V(node("closeBtn"), false);
    // Must be set before startSpin, because runSpinAction picks the free or the gold spotlights by
    // it.
    isPaySpin = true;
    spinState = PaySpin;
    startSpin();
}

// --- The spin -----------------------------------------------------------------------------

void WheelBonusPanel::startSpin() {
    runSpinAction();
    runTimeline({{kMotionDelay, [](WheelBonusPanel& p) { p.startMotion(); }}});
}

void WheelBonusPanel::startMotion() {
    const core::Value record = WheelBonusControl::record();
    const core::Value w = record.get("wheelID");
    const core::Value v = record.get("vipWheelID");
    // The checks run left to right, so the motion is started only with two numeric sectors. On
    // failure no timer is created and the nodes are left untouched.
    if (!w.isNumber() || !v.isNumber() ||
        !mMotion.start(static_cast<int>(w.asInt(0)), static_cast<int>(v.asInt(0)))) {
        Debug::logError("WheelBonusPanel: stop sectors %s and %s cannot be shown; no spin.", w.dump(),
                        v.dump());
        return;
    }
    // Found once here: the frame timers turn them every frame.
    mCoinWheel = node("wheelSprite1");
    mVipWheel = node("wheelSprite2");
    mRing = node("outerLightNode");
    mPointer = node("spinIndicator");
    for (const auto& weak : {mCoinWheel, mVipWheel, mRing, mPointer}) {
        // An action left over from the previous spin, such as the swing to rest or the pointer's
        // return, would write the rotation in competition with the frame timers.
        if (auto n = weak.lock()) {
            n->stopAllActions();
            n->setRotation(0);
        }
    }
    // The handles are overwritten below; a timer still running under an old handle could no longer
    // be stopped through it.
    stopFrameTimers();
    // Wraps one member function as a per-frame callback. It holds the panel weakly, so a timer
    // neither keeps the panel alive nor calls into a destroyed one.
    auto everyFrame = [this](void (WheelBonusPanel::*step)(double)) {
        return scheduleUpdate([weak = weakSelf(), step](double dt) {
            if (auto self = weak.lock())
                (self.get()->*step)(dt);
        });
    };
    mCoinTimer = everyFrame(&WheelBonusPanel::onCoinFrame);
    mVipTimer = everyFrame(&WheelBonusPanel::onVipFrame);
    mCheckTimer = everyFrame(&WheelBonusPanel::onCheckFrame);
}

void WheelBonusPanel::onCoinFrame(double dt) {
    // The motion advances even when the wheel or pointer node is gone, so the spin still reaches
    // its end and its popup.
    const auto frame = mMotion.stepCoin(dt);
    auto wheel = mCoinWheel.lock();
    auto pointer = mPointer.lock();
    if (wheel)
        wheel->setRotation(mMotion.coin().angle);
    if (pointer)
        pointer->setRotation(mMotion.pointer());
    if (frame.ticked)
        AudioManager::play(kPointerTick);
    if (!frame.stopped)
        return;
    // The timer removes itself and its handle is zeroed, so stopFrameTimers skips it later. From
    // here on the wheel's rotation belongs to the action below.
    unschedule(mCoinTimer);
    mCoinTimer = 0;
    if (wheel) {
        // The swing to the rest angle takes 0.18 + 1.5 = 1.68 s. The popup opens 3 s after both
        // wheels have stopped, so the wheel is at rest by then.
        wheel->runAction(engine::Sequence::create(
            engine::Delay::create(kRestDelay),
            engine::Ease::elasticOut(engine::RotateTo::create(kRestTime, mMotion.coin().rest))));
    }
    AudioManager::play(kWinSound);
    if (pointer)
        pointer->runAction(engine::RotateTo::create(kPointerBackTime, 0));
}

void WheelBonusPanel::onVipFrame(double dt) {
    const bool stopped = mMotion.stepVip(dt);
    auto wheel = mVipWheel.lock();
    auto ring = mRing.lock();
    // The bulb ring is a separate node and gets the same angle and the same final swing as the
    // wheel, otherwise the bulbs would drift against it.
    for (const auto& n : {wheel, ring}) {
        if (n)
            n->setRotation(mMotion.vip().angle);
    }
    if (!stopped)
        return;
    unschedule(mVipTimer);
    mVipTimer = 0;
    for (const auto& n : {wheel, ring}) {
        if (n) {
            n->runAction(engine::Sequence::create(
                engine::Delay::create(kRestDelay),
                engine::Ease::elasticOut(engine::RotateTo::create(kRestTime, mMotion.vip().rest))));
        }
    }
}

// Both wheels may stop in different frames, so a third timer waits for the pair and then removes
// itself before it triggers the win, which keeps the win to one per spin.
void WheelBonusPanel::onCheckFrame(double) {
    if (!mMotion.stepBothStopped())
        return;
    unschedule(mCheckTimer);
    mCheckTimer = 0;
    onBothStopped();
}

void WheelBonusPanel::onBothStopped() {
    const int w = mMotion.coinSector();
    const int win = winningVipSector(mMotion.vipSector(), unlockLimit());
    // Amount and multiplier are copied now and travel with the popup step. Closing the free popup
    // refills coins with the gold factor, which must not alter the win already shown.
    const std::int64_t amount = coinsOf(w);
    const core::Value bet = vipbetOf(win);
    runTimeline({
        {kWinEffectsAt, [](WheelBonusPanel& p) { p.winAnimationView(); }},
        {kWinPopupAt,
         [amount, bet](WheelBonusPanel& p) {
             auto control = p.wheelControl();
             if (!control)
                 return;
             // The flag is taken before state is cleared and passed on by value, because the
             // closing callback runs later, when state is already 0.
             const bool freeSpin = p.state == 1;
             if (freeSpin)
                 p.state = 0;
             control->showWinPopup(
                 [weak = p.weakSelf(), freeSpin] {
                     // The popup can outlive the panel, so the callback does nothing once the
                     // panel is gone.
                     auto panel = weak.lock();
                     if (!panel)
                         return;
                     panel->removeWinAnimationView();
                     if (freeSpin) {
                         panel->removeSpotlightAnimation(Set::Free);
                         panel->updateSpinState();
                         // The amounts change as soon as the popup closes, while GoldReady comes
                         // only 3 s later, so a bought spin finds the gold amounts in place.
                         panel->updateCoinsValue(kGoldFactor);
                         AudioManager::play(kGoldMusic);
                     } else {
                         panel->removeSpotlightAnimation(Set::Gold);
                         panel->toExit();
                     }
                 },
                 amount, bet);
         }},
    });
}

// Zeroing the handles makes repeated calls harmless: removeView and onDestroy both come through
// here, and the later one finds nothing to unschedule.
void WheelBonusPanel::stopFrameTimers() {
    for (auto* handle : {&mCoinTimer, &mVipTimer, &mCheckTimer}) {
        if (*handle != 0)
            unschedule(*handle);
        *handle = 0;
    }
}

void WheelBonusPanel::stopTimers() {
    removeArrowRepeat();
    stopFrameTimers();
}

void WheelBonusPanel::removeView() {
    // The timers go first, and the control's onClose is the last thing done, so no panel member is
    // used after the control has closed it.
    stopTimers();
    if (auto control = wheelControl())
        control->onClose();
}

// --- Timelines ----------------------------------------------------------------------------

std::weak_ptr<WheelBonusPanel> WheelBonusPanel::weakSelf() {
    // shared_from_this needs a shared_ptr that already owns the panel, so this must not be called
    // from a constructor. The result is weak because the panel's own actions store it; a strong
    // pointer there would form a cycle.
    return std::static_pointer_cast<WheelBonusPanel>(shared_from_this());
}

void WheelBonusPanel::runTimeline(std::vector<std::pair<double, Step>> steps) {
    // Steps may be listed in any order, but this sort is not stable: two steps with the same time
    // could run either way round, so things that depend on order belong in one step.
    std::sort(steps.begin(), steps.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<engine::ActionPtr> actions;
    double at = 0;
    for (auto& [time, fn] : steps) {
        // Turns absolute times into gaps: steps at 0.0, 1.0 and 2.1 become no delay, 1.0 s and 1.1
        // s. Each call runs as its own action, so timelines overlap instead of waiting for one
        // another.
        if (time > at)
            actions.push_back(engine::Delay::create(time - at));
        at = std::max(at, time);
        actions.push_back(engine::CallFunc::create([weak = weakSelf(), fn = std::move(fn)] {
            if (auto self = weak.lock())
                fn(*self);
        }));
    }
    runAction(engine::Sequence::create(std::move(actions)));
}

void WheelBonusPanel::toEnter() {
    runTimeline({
        {0.0,
         [](WheelBonusPanel& p) {
             if (auto bg = p.node("normalBg"))
                 bg->runAction(engine::FadeTo::create(1.0, 255));
         }},
        {1.0, [](WheelBonusPanel& p) { p.popWheels(true); }},
        {2.1,
         [](WheelBonusPanel& p) {
             if (auto shadow = p.node("normalShadow"))
                 shadow->runAction(engine::FadeTo::create(1.0, 255));
             auto arrow = p.node("arrowNode");
             auto image = p.node("arrowSprite");
             if (!arrow)
                 return;
             p.aniArrow = addAnimation(arrow, std::string(kAnimationDir) + "ArrowFreeNode", "ArrowFreeNode",
                                       XY(image));
             // The home place is read before the arrow is moved off screen. Slides and bob compute
             // their targets from it, so reading it after the shift would put home one window
             // width to the right.
             p.arrowPosX = arrow->getPositionX();
             p.arrowPosY = arrow->getPositionY();
             arrow->setPositionX(p.arrowPosX + engine::Director::getInstance().getWinSize().width);
             arrow->setVisible(true);
             p.toMoveArrow(2);
         }},
        {3.2,
         [](WheelBonusPanel& p) {
             auto holder = p.node("indicatorNode");
             if (!holder)
                 return;
             p.mIndicatorHome = holder->getPosition();
             // Starts one window height above its home and drops back; the slide takes 1.1 s and
             // ends as the step at 4.3 s begins.
             holder->setPositionY(p.mIndicatorHome.y + engine::Director::getInstance().getWinSize().height);
             holder->setVisible(true);
             slideTo(holder, p.mIndicatorHome, 1.0);
         }},
        {4.3,
         [](WheelBonusPanel& p) {
             // The bob starts only now, well after the arrow has arrived, because its moves would
             // compete with the entrance slide.
             p.arrowRepeatMove();
             p.spotlightAnimationView(Set::Free, true);
             p.lightAnimationView(Set::Free);
             p.spinLightAniView(Pace::Slow);
         }},
        {kEnterTime, [](WheelBonusPanel& p) { p.spinState = FreeReady; }},
    });
}

void WheelBonusPanel::updateSpinState() {
    // Set at once rather than at the end of the switch, since toExit uses it to choose which
    // background to fade out.
    mGold = true;
    runTimeline({
        {0.0,
         [](WheelBonusPanel& p) {
             fade(p.node("normalBg"), 0);
             if (auto bg = p.node("payBg"))
                 bg->runAction(engine::FadeTo::create(1.0, 255));
             ResourceManager::loadButtonTexture(std::dynamic_pointer_cast<engine::Button>(p.node("spinBtn")),
                                                "luckwheel/dazhuanpan_spinjin_1.png",
                                                "luckwheel/dazhuanpan_spinjin_2.png", "");
             ResourceManager::loadSpriteTexture(
                 std::dynamic_pointer_cast<engine::Sprite>(p.node("wheelSprite2")),
                 "luckwheel/dazhuanpan_panjin_1.png");
             ResourceManager::loadSpriteTexture(
                 std::dynamic_pointer_cast<engine::Sprite>(p.node("wheelSprite1")),
                 "luckwheel/dazhuanpan_panjin_2.png");
             auto image = p.node("arrowSprite");
             ResourceManager::loadSpriteTexture(std::dynamic_pointer_cast<engine::Sprite>(image),
                                                "luckwheel/dazhuanpan_jiantoujin.png");
             for (int i = 1; i <= WheelMotion::kVipSectors; ++i) {
                 // The lock picture's file name contains the sector's multiplier, so a multiplier
                 // of 5 loads the picture ending in "_5.png".
                 ResourceManager::loadSpriteTexture(
                     std::dynamic_pointer_cast<engine::Sprite>(p.node(("lock" + std::to_string(i)).c_str())),
                     "luckwheel/dazhuanpan_suojin_" + number::toText(p.vipbetOf(i)) + ".png");
             }
             // The free arrow effect is removed first, otherwise both effects would be drawn over
             // each other.
             if (auto old = p.aniArrow.lock())
                 old->removeFromParent();
             auto parent = image ? image->getParentPtr() : p.node("arrowNode");
             if (!parent)
                 return;
             p.aniArrow =
                 addAnimation(parent, std::string(kAnimationDir) + "ArrowPayNode", "ArrowPayNode", XY(image));
         }},
        {1.0,
         [](WheelBonusPanel& p) {
             if (auto shadow = p.node("payShadow"))
                 shadow->runAction(engine::FadeTo::create(1.0, 255));
             p.spotlightAnimationView(Set::Gold, true);
             p.lightAnimationView(Set::Gold);
             p.spinLightAniView(Pace::Slow);
             p.toMoveArrow(2);
         }},
        {2.0, [](WheelBonusPanel& p) { p.arrowRepeatMove(); }},
        {kGoldSwitchTime,
         [](WheelBonusPanel& p) {
             S_V(p.node("closeBtn"), true);
             // The purchase offer opens only from here on, when the gold art and the arrow are in
             // place.
             p.spinState = GoldReady;
         }},
    });
}

void WheelBonusPanel::toExit() {
    runTimeline({
        {0.0,
         [](WheelBonusPanel& p) {
             p.removeLightAnimationView();
             // Stopped before the arrow slides out at 1.0 s; a bob still running would pull it
             // back towards its home.
             p.removeArrowRepeat();
         }},
        {0.5,
         [](WheelBonusPanel& p) {
             if (auto holder = p.node("indicatorNode"))
                 slideTo(holder,
                         {holder->getPositionX(),
                          holder->getPositionY() + engine::Director::getInstance().getWinSize().height},
                         0.5);
         }},
        {1.0, [](WheelBonusPanel& p) { p.toMoveArrow(1, 0.5); }},
        {1.5, [](WheelBonusPanel& p) { p.popWheels(false); }},
        {2.1,
         [](WheelBonusPanel& p) {
             if (auto bg = p.node(p.mGold ? "payBg" : "normalBg"))
                 bg->runAction(engine::FadeOut::create(0.5));
         }},
        {kExitTime, [](WheelBonusPanel& p) { p.removeView(); }},
    });
}

// --- Effects ------------------------------------------------------------------------------

engine::Node::Ptr WheelBonusPanel::clearHolder(const std::string& name) {
    auto holder = node(name.c_str());
    if (holder)
        holder->removeAllChildren();
    return holder;
}

void WheelBonusPanel::popWheels(bool in) {
    pop(node("wheelSprite1"), in, true);
    pop(node("wheelSprite2"), in, true);
    pop(node("spinBtn"), in, false);
}

void WheelBonusPanel::runSpinAction() {
    const Set set = isPaySpin ? Set::Gold : Set::Free;
    // The static spotlights are hidden because animated ones take their places for the spin.
    spotlightAnimationView(set, false);
    const std::string prefix = std::string(kAnimationDir) + (set == Set::Gold ? "Pay" : "");
    if (auto holder = clearHolder("spotLightNode" + setSuffix(set))) {
        // The first two places are the left pair at x = 150 and the other two the right pair at x
        // = 986, hence the two layouts.
        for (std::size_t i = 0; i < kSpotlightPlaces.size(); ++i)
            addAnimation(holder, prefix + (i < 2 ? "SpotlightNode1" : "SpotlightNode2"), {},
                         kSpotlightPlaces[i]);
    }
    spinLightAniView(Pace::Fast);
    // The timer must stop before the slide, or its next tick would send the arrow back beside the
    // wheel.
    removeArrowRepeat();
    toMoveArrow(1);
}

void WheelBonusPanel::winAnimationView() {
    auto holder = node("winNode");
    if (holder) {
        const std::pair<const char*, engine::Vec2> effects[] = {{"WinGoldNode", kWinCoinPlace},
                                                                {"WinTimesNode", kWinTimesPlace}};
        for (const auto& [name, at] : effects)
            addAnimation(holder, std::string(kAnimationDir) + name, name, at);
    }
    AudioManager::play(kWinSound);
}

void WheelBonusPanel::removeWinAnimationView() {
    clearHolder("winNode");
}

void WheelBonusPanel::removeSpotlightAnimation(Set set) {
    clearHolder("spotLightNode" + setSuffix(set));
}

void WheelBonusPanel::spotlightAnimationView(Set set, bool shown) {
    for (int i = 1; i <= 4; ++i)
        S_V(node(("spotLight" + setSuffix(set) + "_" + std::to_string(i)).c_str()), shown);
}

void WheelBonusPanel::fillHolder(const char* holderName, const std::vector<engine::Vec2>& places,
                                 const std::string& odd, const std::string& even) {
    auto holder = clearHolder(holderName);
    if (!holder)
        return;
    for (std::size_t i = 0; i < places.size(); ++i) {
        // Counting from 1 at the top: odd places take the pair's second.
        const std::string& name = (i + 1) % 2 == 1 ? odd : even;
        if (!addAnimation(holder, kLightDir + name, name, places[i]))
            return; // one line in the log, not one per place
    }
}

void WheelBonusPanel::lightAnimationView(Set set) {
    const std::string pair = set == Set::Free ? "OuterLightLayer" : "OuterPayLightLayer";
    fillHolder("outerLightNode", ringPlaces(kBulbs, kBulbRadius), pair + "2", pair + "1");
}

void WheelBonusPanel::spinLightAniView(Pace pace) {
    const std::string pair = pace == Pace::Slow ? "StarLayer" : "StarSpeedLayer";
    fillHolder("innerLightNode", ringPlaces(kStars, kStarRadius, kStarCentre), pair + "2", pair + "1");
}

void WheelBonusPanel::removeLightAnimationView() {
    clearHolder("outerLightNode");
    clearHolder("innerLightNode");
}

void WheelBonusPanel::arrowRepeatMove() {
    // Removing a running timer first keeps a single bob, since the handle is about to be replaced.
    removeArrowRepeat();
    mBobOut = false;
    mBobTimer = schedule(
        [weak = weakSelf()](double) {
            auto self = weak.lock();
            auto arrow = self ? self->node("arrowNode") : nullptr;
            if (!arrow)
                return;
            // The flag flips before it is used, so the first tick moves 30 outwards and the second
            // one home. A move of 0.3 s fits into the 0.5 s interval and ends before the next
            // begins.
            self->mBobOut = !self->mBobOut;
            const double x = self->arrowPosX + (self->mBobOut ? kBobReach : 0);
            arrow->runAction(engine::MoveTo::create(kBobTime, {x, self->arrowPosY}));
        },
        kBobInterval);
}

// Stops only the timer; a bob move already under way runs on until it ends or toMoveArrow stops
// it.
void WheelBonusPanel::removeArrowRepeat() {
    if (mBobTimer != 0)
        unschedule(mBobTimer);
    mBobTimer = 0;
}

void WheelBonusPanel::toMoveArrow(int direction, double time) {
    auto arrow = node("arrowNode");
    if (!arrow)
        return;
    // Ends a bob move or earlier slide that is still running, which would otherwise fight over the
    // position.
    arrow->stopAllActions();
    const double width = engine::Director::getInstance().getWinSize().width;
    // The target is computed from the stored home, not from the current position, so repeated
    // calls do not add up. With a home of 200 and a window 1136 wide, direction 1 goes to 1336,
    // and any other value goes back to 200.
    slideTo(arrow, {arrowPosX + (direction == 1 ? width : 0), arrowPosY}, time);
}

} // namespace app
