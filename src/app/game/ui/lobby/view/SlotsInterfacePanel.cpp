/*
 * Runs a slot machine's control bar. Button presses go to the control through
 * SlotsInterfaceDriver; spin states, bets and wins come in as calls that redraw buttons and
 * labels. curState decides which of the four spin-area buttons is visible, whether it is live and
 * what a press may start. A press on the spin button is timed frame by frame: passing the limit
 * asks for an auto spin while the finger is still down, an earlier release for a normal one. Wins
 * are counted up on the win label, and the top bar is told of them only while no free spins run.
 */
#include "app/game/ui/lobby/view/SlotsInterfacePanel.h"

#include "app/base/Debug.h"
#include "app/base/EventNames.h"
#include "app/data/Cells.h"
#include "app/data/GameDataCenter.h"
#include "app/ext/number.h"
#include "app/framework/command/Command.h"
#include "app/framework/control/BaseControl.h"
#include "app/framework/util/LabelText.h"
#include "app/game/component/AnimationNode.h"
#include "app/game/ui/lobby/view/SlotsInterfaceDriver.h"
#include "app/game/util/AnimationUtil.h"
#include "app/game/util/Notify.h"

#include <cmath>
#include <exception>
#include <string>

namespace app {

namespace {

// Frame times summed in milliseconds drift by a hair from whole values
// (36 frames of 1/60 s make 600.0000000001 or 599.9999999999), so "above
// 600" allows for that much.
constexpr double kPressEpsilonMs = 1e-6;

// Points at the panel's button members instead of copying them, so changeSpinState can match a
// button by its address. The shown button is the visible one; the enabled one is the one that
// takes touches.
struct Faces {
    const engine::Widget::Ptr* shown;
    const engine::Widget::Ptr* enabled;
};

} // namespace

// --- Life ------------------------------------------------------------------------

void SlotsInterfacePanel::onCreate() {
    // Gives null for a node that is absent or is no widget, which is why the button members are
    // tested before use.
    auto widget = [this](const char* name) { return std::dynamic_pointer_cast<engine::Widget>(getNode(name)); };
    mWinLabel = getNode("winLabel");
    mTotalBetLabel = getNode("totalBetLabel");
    mFreeSpinCount = getNode("txt_free_spin_cnt");
    mPaytableBtn = widget("paytableBtn");
    mAddBetBtn = widget("addBetBtn");
    mSubBetBtn = widget("subBetBtn");
    mMaxBetBtn = widget("maxBetBtn");
    mSpinBtn = widget("spinBtn");
    mStopBtn = widget("stopBtn");
    mAutoStopBtn = widget("auto_stopBtn");
    mFreeSpinBtn = widget("freespinBtn");

    // The click handling plays the bet sounds for buttons marked so.
    if (mAddBetBtn) mAddBetBtn->setAttribute("addAudioId", true);
    if (mSubBetBtn) mSubBetBtn->setAttribute("subAudioId", true);
    if (auto retry = getNode("btn_retry")) retry->setVisible(false);

    // Clears what an earlier press may have left and sets the state before drawing it, so the bar
    // begins with a live spin button and no press running.
    stopPress();
    pressCut_ = false;
    curState = State_NormalSpin_ON;
    changeSpinState();
    initView();
}

// The press timer and both label counts run over several frames, so they are ended here and do not
// go on after the panel has left.
void SlotsInterfacePanel::onDestroy() {
    stopPress();
    AnimationUtil::stopLabelStepCounter(mWinLabel);
    AnimationUtil::stopLabelStepCounter(mFreeSpinCount);
}

// Answers null both when the control is gone and when it does not implement the driver interface.
// Callers must test the result; the given text only names the ignored press in the log.
std::shared_ptr<SlotsInterfaceDriver> SlotsInterfacePanel::driver(const char* what) const {
    auto d = std::dynamic_pointer_cast<SlotsInterfaceDriver>(getControl());
    if (!d) {
        Debug::logError("SlotsInterfacePanel: no control drives the bar; %s ignored", what);
    }
    return d;
}

// --- Spin-button states ----------------------------------------------------------

void SlotsInterfacePanel::enableNormalSpin() {
    curState = State_NormalSpin_ON;
    changeSpinState(curState);
}

void SlotsInterfacePanel::disableNormalSpin() {
    if (curState == State_NormalSpin_ON) {
        return;
    }
    curState = State_NormalSpin_OFF;
    changeSpinState(curState);
}

void SlotsInterfacePanel::enableNormalStopSpin() {
    curState = State_StopSpin_ON;
    changeSpinState(curState);
}

void SlotsInterfacePanel::disableNormalStopSpin() {
    curState = State_StopSpin_OFF;
    changeSpinState(curState);
}

void SlotsInterfacePanel::enableAutoStopSpin() {
    curState = State_AutoStopSpin_ON;
    changeSpinState(curState);
}

void SlotsInterfacePanel::disableAutoStopSpin() {
    curState = State_AutoStopSpin_OFF;
    changeSpinState(curState);
}

void SlotsInterfacePanel::enableFreeSpinSpin() {
    curState = State_FreeSpin_ON;
    changeSpinState(curState);
}

// A status of 0 redraws curState. Another status is drawn without being stored, so callers set
// curState first. An unknown state is logged and leaves the buttons as they were.
void SlotsInterfacePanel::changeSpinState(int status) {
    const int state = status == 0 ? curState : status;
    // Its address equals that of no button member, so a state that names it as the enabled face
    // leaves all four buttons disabled.
    static const engine::Widget::Ptr none;
    Faces faces{};
    switch (state) {
    case State_NormalSpin_ON: faces = {&mSpinBtn, &mSpinBtn}; break;
    case State_NormalSpin_OFF: faces = {&mSpinBtn, &none}; break;
    case State_StopSpin_ON: faces = {&mStopBtn, &mStopBtn}; break;
    case State_StopSpin_OFF: faces = {&mStopBtn, &none}; break;
    case State_AutoStopSpin_ON: faces = {&mAutoStopBtn, &mAutoStopBtn}; break;
    case State_AutoStopSpin_OFF: faces = {&mAutoStopBtn, &none}; break;
    case State_FreeSpin_ON: faces = {&mFreeSpinBtn, &none}; break;
    default:
        Debug::logError("SlotsInterfacePanel: no spin-button state %d", state);
        return;
    }
    for (const auto* face : {&mSpinBtn, &mStopBtn, &mAutoStopBtn, &mFreeSpinBtn}) {
        if (!*face) continue;
        (*face)->setVisible(face == faces.shown);
        (*face)->setEnabled(face == faces.enabled);
    }
    // A press belongs to the spin face it started on: once that face is no
    // longer the live one, the press can start nothing.
    if (state != State_NormalSpin_ON && isPressTiming()) {
        stopPress();
        // Stopping the timer only prevents the auto spin. This flag also makes the coming release
        // start nothing, even if the state is back to normal by then.
        pressCut_ = true;
    }
}

// --- Labels ------------------------------------------------------------------------

bool SlotsInterfacePanel::freeSpinsRun() {
    const auto& spin = GameDataCenter::instance().SpinInfo;
    return spin && spin->hasFreeSpin;
}

void SlotsInterfacePanel::setLabel(const engine::Node::Ptr& label, const std::string& text) {
    if (label) LabelText::set(*label, text);
}

void SlotsInterfacePanel::setBetLabel(std::int64_t totalBet) {
    setLabel(mTotalBetLabel, std::to_string(totalBet));
}

// The label itself is the only record of the amount on show, so it is read back from the text:
// "1,250" gives 1250. A null label, or text that is no finite number, gives 0.
double SlotsInterfacePanel::shownAmount(const engine::Node::Ptr& label, const char* which) {
    if (!label) return 0;
    const auto text = label->describeText();
    const core::Value amount = number::deleteCommaSepeate(core::Value(text.value_or("")));
    if (amount.isInt()) return static_cast<double>(amount.asInt());
    if (amount.isDouble() && std::isfinite(amount.asDouble())) return amount.asDouble();
    Debug::log("SlotsInterfacePanel: the %s shows no number (\"%s\"); counting from 0", which, text.value_or(""));
    return 0;
}

void SlotsInterfacePanel::countLabel(const engine::Node::Ptr& label, double from, double to) {
    AnimationUtil::setLabelStepCounter(label, from, to, kCountSeconds);
}

void SlotsInterfacePanel::tellTopBar(const core::Value& data) {
    Notify::dispatch(EventNames::Notify_UserInfo_Update, data);
}

void SlotsInterfacePanel::initView() {
    const auto& machine = GameDataCenter::instance().MachineInfo;
    const auto& spin = GameDataCenter::instance().SpinInfo;
    setBetLabel(machine ? machine->getCurBetGold() : 0);
    // A count still running would write over the win set below. During free spins that win is the
    // run's total so far, otherwise 0.
    AnimationUtil::stopLabelStepCounter(mWinLabel);
    const std::int64_t win = spin && spin->hasFreeSpin ? spin->freeSpinData.freeWinGold : 0;
    setLabel(mWinLabel, std::to_string(win));
}

// Reads the bet back from the label, where setBetLabel put it. Without a label, or with text that
// is no whole number, the answer is 0.
std::int64_t SlotsInterfacePanel::getTotalBetValue() const {
    if (!mTotalBetLabel) return 0;
    const auto text = mTotalBetLabel->describeText();
    return cells::intOr(number::deleteCommaSepeate(core::Value(text.value_or(""))), 0);
}

void SlotsInterfacePanel::clearView() {
    AnimationUtil::stopLabelStepCounter(mWinLabel);
    setLabel(mWinLabel, "0");
}

void SlotsInterfacePanel::refreshView() {
    const auto& spin = GameDataCenter::instance().SpinInfo;
    const auto& machine = GameDataCenter::instance().MachineInfo;
    const bool freeSpins = spin && spin->hasFreeSpin;
    // During free spins the label carries on from what it shows to the run's total: 300 on show
    // and a freeWinGold of 500 counts from 300 to 500. An ordinary spin starts again at 0 and
    // counts to its own winGold.
    if (freeSpins) {
        countLabel(mWinLabel, shownAmount(mWinLabel, "win label"),
                   static_cast<double>(spin->freeSpinData.freeWinGold));
    } else {
        const std::int64_t win = spin ? cells::intOr(spin->getData().get("winGold"), 0) : 0;
        countLabel(mWinLabel, 0, static_cast<double>(win));
    }
    setBetLabel(machine ? machine->getCurBetGold() : 0);
    if (!freeSpins) tellTopBar();
}

void SlotsInterfacePanel::updateCoins(std::int64_t winGold) {
    countLabel(mWinLabel, 0, static_cast<double>(winGold));
    if (!freeSpinsRun()) tellTopBar();
}

// winGold is the total the label has to reach, while curWinGold goes only to the top bar. With 200
// on show, a call with 350 and 150 counts the label from 200 to 350 and sends 150 as dropWinGold.
void SlotsInterfacePanel::updateDropCoins(std::int64_t winGold, std::int64_t curWinGold) {
    countLabel(mWinLabel, shownAmount(mWinLabel, "win label"), static_cast<double>(winGold));
    if (!freeSpinsRun()) tellTopBar(core::Value::record({{"dropWinGold", curWinGold}}));
}

void SlotsInterfacePanel::updateJackpotCoins(std::int64_t winGold) {
    // In free spins the jackpot is added to the amount on show: 1000 plus a jackpot of 5000 counts
    // to 6000. Otherwise the jackpot is shown alone, counted from 0.
    if (freeSpinsRun()) {
        const double shown = shownAmount(mWinLabel, "win label");
        countLabel(mWinLabel, shown, shown + static_cast<double>(winGold));
        return;
    }
    countLabel(mWinLabel, 0, static_cast<double>(winGold));
    tellTopBar();
}

void SlotsInterfacePanel::refreshTotalBet(int type) {
    if (auto d = driver("the bet change")) setBetLabel(d->changeTotalBet(type));
}

void SlotsInterfacePanel::updateFreeSpinTimes() {
    const auto& spin = GameDataCenter::instance().SpinInfo;
    // A count still running would overwrite the number set here.
    AnimationUtil::stopLabelStepCounter(mFreeSpinCount);
    setLabel(mFreeSpinCount, std::to_string(spin ? spin->freeSpinData.freeSpinTimes : 0));
}

// num is an addition, not the new total: 3 on show and num 5 counts from 3 to 8.
void SlotsInterfacePanel::addFreeSpinTimes(std::int64_t num) {
    const double shown = shownAmount(mFreeSpinCount, "free-spin counter");
    countLabel(mFreeSpinCount, shown, shown + static_cast<double>(num));
}

// --- Max-bet effect ------------------------------------------------------------------

void SlotsInterfacePanel::showMaxBetAnimation(std::int64_t totalPet) {
    const auto& machine = GameDataCenter::instance().MachineInfo;
    // A machine whose lowest and highest bets are the same is left out, because every total there
    // would equal the maximum and set the effect off.
    if (machine && machine->min_bet != machine->max_bet && totalPet == machine->getBetGold(machine->max_bet)) {
        particleAnimation();
    }
}

void SlotsInterfacePanel::particleAnimation() {
    auto* parent = mTotalBetLabel ? mTotalBetLabel->getParent() : nullptr;
    if (!parent) return;
    AnimationNode::Ptr effect;
    // The effect is mere decoration, so a failure to create it is logged and goes no further; the
    // bet already changed stands.
    try {
        effect = AnimationNode::create(ani_max_bet, 1);
    } catch (const std::exception& e) {
        Debug::logError("SlotsInterfacePanel: the max-bet effect failed: %s", e.what());
        return;
    }
    // The anchor has to count for the position, or the effect would not be centred on the label.
    // It is added to the label's parent, so the label's coordinates apply to it, and one z-order
    // higher draws it on top.
    effect->setIgnoreAnchorPointForPosition(false);
    effect->setAnchorPoint({0.5, 0.5});
    effect->setPosition(mTotalBetLabel->getPositionX(), mTotalBetLabel->getPositionY() - kMaxBetEffectDrop);
    parent->addChild(effect, mTotalBetLabel->getLocalZOrder() + 1);
}

// --- Locks ---------------------------------------------------------------------------

void SlotsInterfacePanel::lockUI() {
    for (const auto* button : {&mPaytableBtn, &mAddBetBtn, &mSubBetBtn, &mMaxBetBtn}) {
        if (*button) (*button)->setEnabled(false);
    }
}

// More than the reverse of lockUI: it also puts the spin area back to a live spin button, whatever
// state it was in.
void SlotsInterfacePanel::unLockUI() {
    enableNormalSpin();
    for (const auto* button : {&mPaytableBtn, &mAddBetBtn, &mSubBetBtn, &mMaxBetBtn}) {
        if (*button) (*button)->setEnabled(true);
    }
}

// --- The spin button -------------------------------------------------------------------

void SlotsInterfacePanel::startPress() {
    touchTimer = 0;
    // A cancelled press does not clear the flag, so without this a cut press that ended in a
    // cancel would swallow the release of the next one.
    pressCut_ = false;
    touchHandler = scheduleUpdate([this](double dt) { stepPress(dt); });
}

void SlotsInterfacePanel::stepPress(double dt) {
    if (Command::isTouchLocked()) {
        // The lock swallows the release: without this the press would run on
        // after the finger has lifted and start an auto spin by itself.
        stopPress();
        pressCut_ = true;
        return;
    }
    // dt is in seconds. A frame time that is not finite is skipped because a single NaN would stay
    // in the sum and the limit would never be passed. At 60 frames a second and a limit of 600 ms,
    // frame 36 brings the sum to 600 and frame 37 starts the auto spin.
    if (std::isfinite(dt) && dt > 0) touchTimer += dt * 1000;
    if (touchTimer > kLongPressMs + kPressEpsilonMs) {
        // The timer ends before the driver is asked, so one press asks for an auto spin at most
        // once, and a state change made by autoSpin finds no running press to cut.
        stopPress();
        if (auto d = driver("the auto spin")) d->autoSpin();
    }
}

// A handler of 0 means no timer is running, so repeated calls do nothing.
void SlotsInterfacePanel::stopPress() {
    if (touchHandler != 0) {
        unschedule(touchHandler);
        touchHandler = 0;
    }
}

void SlotsInterfacePanel::onSpinTouchCallback(const engine::Widget::Ptr&, engine::TouchEventType eventType) {
    switch (eventType) {
    case engine::TouchEventType::Began:
        // One press at a time: a second finger joins the running press.
        if (curState == State_NormalSpin_ON && !isPressTiming()) startPress();
        break;
    case engine::TouchEventType::Moved:
        break;
    case engine::TouchEventType::Canceled:
        // A cancelled touch starts no spin; only Ended asks for a normal one.
        stopPress();
        break;
    case engine::TouchEventType::Ended: {
        stopPress();
        // Read and cleared before the state is checked, so the flag is used up by this one release
        // on every path.
        const bool cut = pressCut_;
        pressCut_ = false;
        // In state 5 or 6 the press has started an auto spin; in the other
        // states a spin is under way and the release must not start another.
        if (cut || curState != State_NormalSpin_ON) break;
        if (auto d = driver("the normal spin")) d->normalSpin();
        break;
    }
    }
}

// --- The other buttons -----------------------------------------------------------------

void SlotsInterfacePanel::onNormalStopCallback(const engine::Widget::Ptr&) {
    if (curState == State_NormalSpin_ON) return;
    // The spin button is drawn disabled before the driver is asked, so whatever state stopSpin
    // sets is drawn last and stays.
    disableNormalSpin();
    if (auto d = driver("the stop")) d->stopSpin();
}

void SlotsInterfacePanel::onAutoStopCallback(const engine::Widget::Ptr&) {
    if (curState == State_NormalSpin_ON) return;
    disableNormalSpin();
    if (auto d = driver("the auto stop")) d->stopSpin();
}

void SlotsInterfacePanel::onAddBetCallback(const engine::Widget::Ptr&) {
    auto d = driver("the bet up");
    if (!d) return;
    // The driver works out the new total and the bar only shows its answer, so wrapping at either
    // end of the bet range needs no handling here.
    const std::int64_t total = d->changeTotalBet(SlotsInterfaceDriver::Bet_Up);
    setBetLabel(total);
    showMaxBetAnimation(total);
}

void SlotsInterfacePanel::onSubBetCallback(const engine::Widget::Ptr&) {
    auto d = driver("the bet down");
    if (!d) return;
    const std::int64_t total = d->changeTotalBet(SlotsInterfaceDriver::Bet_Down);
    setBetLabel(total);
    // A step down can reach the highest bet too, by wrapping from the lowest, so the effect is
    // checked here as well.
    showMaxBetAnimation(total);
}

void SlotsInterfacePanel::onMaxBetCallback(const engine::Widget::Ptr&) {
    auto d = driver("the max bet");
    if (!d) return;
    // The driver's change also starts the spin (or opens the shop).
    setBetLabel(d->changeTotalBet(SlotsInterfaceDriver::Bet_Max));
    const auto& machine = GameDataCenter::instance().MachineInfo;
    // The total need not be compared, as this press asks for the highest bet by definition; only a
    // machine with a single bet goes without the effect.
    if (machine && machine->min_bet != machine->max_bet) particleAnimation();
}

void SlotsInterfacePanel::onPaytableCallback(const engine::Widget::Ptr&) {
    if (auto d = driver("the paytable")) d->onPaytable();
}

} // namespace app
