/*
 * Runs a machine's spins from the button press to the win popups. The phase goes from Idle to
 * Requesting when the request is sent, to Stopping when a fitting reply arrives, and back to Idle
 * when the reels rest; a failure goes through Recovering instead. Event handlers check the phase
 * first, so late or foreign events are ignored. Reel 1 is told to stop by the reply, and each
 * stopped reel then releases the next. Delayed popups run on actionNode and are cancelled together
 * when a new spin starts.
 */
#include "app/game/ui/lobby/control/SlotsInterfaceControl.h"

#include "app/base/Debug.h"
#include "app/base/EventNames.h"
#include "app/data/Cells.h"
#include "app/data/GameDataCenter.h"
#include "app/framework/command/Command.h"
#include "app/game/CommonDefine.h"
#include "app/game/slots/SlotsAudioManager.h"
#include "app/game/slots/SlotsManager.h"
#include "app/game/ui/lobby/control/TopBarControl.h"
#include "app/game/ui/lobby/model/GameModel.h"
#include "app/game/ui/lobby/view/SlotsInterfacePanel.h"
#include "app/game/util/AudioManager.h"
#include "app/game/util/Notify.h"
#include "app/network/NetworkDelegate.h"

namespace app {

namespace {

// Looked up on each call and not stored; the result is null while no top bar is open, so callers
// test it.
std::shared_ptr<TopBarControl> topBar() {
    return Command::getModuleAs<TopBarControl>(SlotsInterfaceControl::kTopBarModule);
}

// Reels 1 to 5, for the orders that go to every reel.
constexpr int kReels = SlotsManager::kReelCount;

} // namespace

// --- Life ------------------------------------------------------------------------

void SlotsInterfaceControl::createView(const core::Value&) {
    const auto& models = GameDataCenter::instance();
    mMachineInfo = models.MachineInfo;
    mSpinInfo = models.SpinInfo;
    mPanel = BasePanel::create<SlotsInterfacePanel>(this, "SlotsInterfacePanel");
    Command::showDecoratePanel(this, mPanel, DecorateDirection::CentreBottom);
    // A node of its own for delayed steps lets cancelPendingSteps clear them all without touching
    // the panel's own actions.
    actionNode = engine::Node::create();
    actionNode->setName("SlotsInterfaceControl.actionNode");
    mPanel->addChild(actionNode);
    spinBtnState = state::NORMAL;
    phase_ = Phase::Idle;
}

void SlotsInterfaceControl::addSlot() {
    listen(EventNames::Notify_Spin_Stop, &SlotsInterfaceControl::onSpinOverCallbck);
    listen("user.spinStartResp", &SlotsInterfaceControl::onSpinStartCallbck);
    listen(EventNames::Notify_Reel_Stop, &SlotsInterfaceControl::onReelStopCallback);
    listen(EventNames::Notify_Reel_SpeedUp, &SlotsInterfaceControl::onReelSpeedUpCallback);
    listen(EventNames::Notify_Bonus_Over, &SlotsInterfaceControl::onBonusCallbck);
    listen(EventNames::Notify_UserLevelUp, &SlotsInterfaceControl::onLevelUp);
    listen(NetworkDelegate::Notify_Request_Failed, &SlotsInterfaceControl::onRequestFailedCallback);
}

void SlotsInterfaceControl::removeSlot() {
    // A subclass is registered under its own name, so what it tagged may
    // carry either tag.
    Notify::removeListenerWithTag(kListenerTag);
    if (!getModuleName().empty() && getModuleName() != kListenerTag) Notify::removeListenerWithTag(getModuleName());
}

void SlotsInterfaceControl::destroyModule() {
    // Popups still waiting are dropped before the base class takes the module apart.
    cancelPendingSteps();
    BaseControl::destroyModule();
}

// --- Spins -----------------------------------------------------------------------

bool SlotsInterfaceControl::canPay() {
    // A missing user model counts as 0 gold. Gold equal to the bet is enough: with a bet of 500,
    // 500 passes, while 499 opens the shop and refuses the spin.
    const auto& user = GameDataCenter::instance().UserInfo;
    const std::int64_t gold = user ? user->gold() : 0;
    if (gold >= mMachineInfo->getCurBetGold()) return true;
    Command::createModule(kShopModule);
    return false;
}

void SlotsInterfaceControl::normalSpin() {
    // Checked before anything is deducted or locked, so a second press during a spin changes
    // nothing.
    if (isSpinUnderWay()) {
        Debug::log("SlotsInterfaceControl: a spin is under way; the normal spin is ignored");
        return;
    }
    if (!canPay()) return;
    // Changes only what the top bar displays. If the spin fails, finishRecovery asks for the real
    // amount to be shown again.
    spinSubTopBarAccount();
    refreshDropMultiplerView();
    mPanel->disableNormalStopSpin();
    startSpin();
}

void SlotsInterfaceControl::autoSpin() {
    if (isSpinUnderWay()) {
        Debug::log("SlotsInterfaceControl: a spin is under way; the auto spin is ignored");
        return;
    }
    if (!canPay()) {
        // Running out of gold ends the automatic series: stopSpin puts the button state back to
        // normal, and the bar is unlocked because no spin will end to do it.
        stopSpin();
        unLockUI();
        return;
    }
    spinSubTopBarAccount();
    refreshDropMultiplerView();
    mPanel->disableAutoStopSpin();
    spinBtnState = state::AUTOSPIN;
    startSpin();
}

// Unlike the other two kinds, a free spin neither checks the player's gold nor deducts the bet
// from the top bar.
void SlotsInterfaceControl::freeSpin() {
    if (isSpinUnderWay()) {
        Debug::log("SlotsInterfaceControl: a spin is under way; the free spin is ignored");
        return;
    }
    mPanel->enableFreeSpinSpin();
    updateFloorView(true);
    refreshDropMultiplerView();
    spinBtnState = state::FREESPIN;
    startSpin();
}

// Common path of all spins that turn the reels. Popups left over from the last spin are cancelled
// here, before the old result is cleared.
void SlotsInterfaceControl::startSpin() {
    lockUI();
    cancelPendingSteps();
    cleanLastView();
    if (SlotsManager::slots().empty() || !SlotsManager::isStarted()) {
        // Nothing could show the result: no request, so no coins move.
        Debug::logError("SlotsInterfaceControl: the machine's reels are not running; no spin is sent");
        recover("no reels");
        return;
    }
    // The reels are set going before the request is sent, so they turn while the reply is awaited.
    SlotsManager::startSpin();
    dropSpin_ = false;
    sendSpin();
}

// Sends a request without starting the reels or clearing the last view. dropSpin_ later keeps the
// reply handler from giving the reels stop orders.
void SlotsInterfaceControl::startDropSpin() {
    lockUI();
    cancelPendingSteps();
    dropSpin_ = true;
    sendSpin();
}

void SlotsInterfaceControl::sendSpin() {
    phase_ = Phase::Requesting;
    // A stop asked for during an earlier spin must not shorten this one.
    stopAsked_ = false;
    const core::Value fields = core::Value::record(
        {{"machineID", mMachineInfo->machineID()}, {"totalPet", mMachineInfo->getCurBetGold()}});
    NetworkDelegate::sendMessage(kSpinAction, fields);
}

std::int64_t SlotsInterfaceControl::changeTotalBet(int type) {
    switch (type) {
    case Bet_Down: return mMachineInfo->getPreBetGold();
    case Bet_Up: return mMachineInfo->getNextBetGold();
    case Bet_Max: {
        // The total is read before the spin starts and is returned even if normalSpin refuses to
        // run.
        const std::int64_t total = mMachineInfo->getMaxBetGold();
        normalSpin();
        return total;
    }
    default:
        Debug::logError("SlotsInterfaceControl: no bet change of type %d", type);
        return mMachineInfo->getCurBetGold();
    }
}

void SlotsInterfaceControl::stopSpin() {
    // Also ends an automatic series, since the reply handler and later steps read this state.
    spinBtnState = state::NORMAL;
    if (phase_ == Phase::Requesting) {
        // No reel knows where to stop yet: they all stop with the reply.
        stopAsked_ = true;
        return;
    }
    for (int reel = 1; reel <= kReels; ++reel)
        SlotsManager::setCommandOptionWithIndex(reel, core::Value::record({{"willStop", true}}));
}

void SlotsInterfaceControl::spinSubTopBarAccount() {
    if (auto bar = topBar()) bar->spinSubAccount(mMachineInfo->getCurBetGold());
}

void SlotsInterfaceControl::lockUI() {
    if (auto bar = topBar()) bar->lockUI();
    mPanel->lockUI();
}

void SlotsInterfaceControl::unLockUI() {
    if (auto bar = topBar()) bar->unLockUI();
    mPanel->unLockUI();
}

// --- The reply and the stop order ------------------------------------------------------

bool SlotsInterfaceControl::fitsReels(const core::Value& lists, std::string& why) {
    // Checks the whole result before any reel receives a part of it, so a bad list for reel 5
    // cannot leave reels 1 to 4 stopping on a rejected result. On failure why holds the text for
    // the log.
    const auto& reels = SlotsManager::slots();
    if (reels.size() != static_cast<std::size_t>(kReels)) {
        why = "the machine has no reels";
        return false;
    }
    if (!lists.isList() || lists.size() != reels.size()) {
        why = "the result has " + std::to_string(lists.isList() ? lists.size() : 0) + " stop lists, not 5";
        return false;
    }
    for (std::size_t i = 0; i < reels.size(); ++i) {
        const core::Value list = lists.at(i);
        const std::int64_t rows = reels[i]->rows();
        const std::string reel = "reel " + std::to_string(i + 1);
        // The count must match exactly: a reel with 3 rows needs 3 positions, no more and no
        // fewer.
        if (!list.isList() || static_cast<std::int64_t>(list.size()) != rows) {
            why = reel + " has " + std::to_string(list.isList() ? list.size() : 0) + " stop positions, not " +
                  std::to_string(rows);
            return false;
        }
        // A reel without strip data has length 0, which makes every position fail the check below.
        const std::int64_t length = reels[i]->info ? reels[i]->info->getLength() : 0;
        for (const core::Value& pos : list.items()) {
            const auto p = cells::wholeNumber(pos);
            // Positions count from 1: a strip of 30 accepts 1 to 30 and refuses 0, 31 and anything
            // that is not a whole number.
            if (!p || *p < 1 || *p > length) {
                why = reel + " stops at " + pos.toString() + ", outside its strip of " + std::to_string(length);
                return false;
            }
        }
    }
    return true;
}

void SlotsInterfaceControl::onSpinStartCallbck(const std::string&, const core::Value&) {
    if (phase_ != Phase::Requesting) {
        Debug::log("SlotsInterfaceControl: a spin reply no spin of this bar waits for; ignored");
        return;
    }
    // The event's own data is not used, so the spin model must already hold the new result when
    // this event is sent.
    const core::Value lists = mSpinInfo->stopDataList;
    std::string why;
    if (!fitsReels(lists, why)) {
        Debug::logError("SlotsInterfaceControl: the spin result does not fit the reels (%s)", why);
        recover("a result the reels cannot show");
        return;
    }
    // Set for drop spins too, because onSpinOverCallbck accepts a result only in this phase.
    phase_ = Phase::Stopping;
    if (dropSpin_) return; // the package drops the new cells itself
    if (spinBtnState == state::NORMAL) {
        mPanel->enableNormalStopSpin();
    } else if (spinBtnState == state::AUTOSPIN) {
        mPanel->enableAutoStopSpin();
    }
    for (int reel = 1; reel <= kReels; ++reel) {
        // Normally only reel 1 may stop now and the others wait their turn. If the player asked
        // for a stop while the request was under way, all five may stop at once.
        const bool stop = reel == 1 || stopAsked_;
        SlotsManager::setCommandOptionWithIndex(
            reel, core::Value::record({{"data", lists.at(static_cast<std::size_t>(reel - 1))}, {"willStop", stop}}));
    }
}

// Passes the stop order along: when reel 2 has stopped, reel 3 is told to stop, and so on.
void SlotsInterfaceControl::onReelStopCallback(const std::string&, const core::Value& data) {
    if (phase_ != Phase::Stopping) return; // a failed spin stops every reel at once
    const auto id = cells::wholeNumber(data.get("id"));
    if (!id) return;
    const int next = static_cast<int>(*id) + 1;
    // A stop by the player has already released this reel, and a second order would be pointless.
    if (SlotsManager::isWillStop(next)) return;
    const core::Value& lists = mSpinInfo->stopDataList;
    const int sc = SlotsManager::calScatterCount(static_cast<int>(*id), lists).count;
    const int bc = SlotsManager::calBonusCount(static_cast<int>(*id), lists).count;
    const int left = kReels - static_cast<int>(*id);
    core::Value command = core::Value::record({{"willStop", true}});
    // Speeds up while a third symbol is still possible. After reel 3, one scatter and 2 reels left
    // make 3, so speedUp is true; after reel 4, one scatter and 1 reel left make 2, so it is
    // false. With neither symbol counted the key is left out.
    if (sc > 0 || bc > 0) command.set("speedUp", sc + left > 2 || bc + left > 2);
    SlotsManager::setCommandOptionWithIndex(next, command);
}

void SlotsInterfaceControl::onRequestFailedCallback(const std::string&, const core::Value& data) {
    // Failures of other requests, and those that arrive when no spin is waiting for a reply, are
    // none of this bar's business.
    if (data.getString("action") != kSpinAction || phase_ != Phase::Requesting) return;
    recover(data.getString("reason"));
}

void SlotsInterfaceControl::recover(const std::string& why) {
    Debug::log("SlotsInterfaceControl: the spin failed (%s); the reels stop and the bar unlocks", why);
    // Set before the reels get their orders, so that their stop events do not release further
    // reels and the final one leads to finishRecovery.
    phase_ = Phase::Recovering;
    spinBtnState = state::NORMAL;
    stopAsked_ = false;
    // No new positions: each reel stops on what it already knows.
    for (int reel = 1; reel <= kReels; ++reel)
        SlotsManager::setCommandOptionWithIndex(reel, core::Value::record({{"willStop", true}}));
    SlotsManager::updateState();
    // Reels that are still running will report their end, and recovery finishes then. If they are
    // not running no such event is due, so it must finish here or the bar would stay locked.
    if (!SlotsManager::isStarted() || SlotsManager::curSlotsState() != SlotsManager::StateRunning) finishRecovery();
}

void SlotsInterfaceControl::finishRecovery() {
    phase_ = Phase::Idle;
    // The top bar showed the bet deducted; the player's gold is as it was.
    Notify::dispatch(EventNames::Notify_UserInfo_Update);
    unLockUI();
}

// --- The end of the spin ---------------------------------------------------------------

void SlotsInterfaceControl::onSpinOverCallbck(const std::string&, const core::Value&) {
    if (phase_ == Phase::Recovering) {
        finishRecovery();
        return;
    }
    // Only the end of a spin of this bar shows a result: the reels' other
    // rests (their set-up, a drop nobody asked the server for) are not one.
    if (phase_ != Phase::Stopping) return;
    // Closes this spin before the result is handled; a repeated stop event is then turned away by
    // the check above.
    phase_ = Phase::Idle;
    double delay = 0;
    if (SlotsManager::isFiveOfKindWin()) {
        showWinPopup(kFiveOfKind);
        delay = kFiveOfKindDelay;
    }
    // Called with 0 when there is no five of a kind, and otherwise with a delay so that the two
    // popups follow one another.
    playBigWinOrMegaWin(delay);
    onSpinResult();
}

void SlotsInterfaceControl::playBigWinOrMegaWin(double time) {
    if (mSpinInfo->hasFreeSpin) return;
    // Counted from the moment of scheduling, so hasPendingWinPopup is already true while the delay
    // runs.
    ++waitingPopups_;
    std::weak_ptr<IControl> weak = weak_from_this();
    actionNode->scheduleOnce(
        [weak] {
            // The timer holds only a weak reference, so a control that has been destroyed is left
            // alone.
            auto self = std::static_pointer_cast<SlotsInterfaceControl>(weak.lock());
            if (!self) return;
            --self->waitingPopups_;
            // Mega win is asked first and takes precedence when both tests hold; with neither, no
            // popup opens.
            if (self->mSpinInfo->isMegaWin()) {
                self->showWinPopup(kMegaWin);
            } else if (self->mSpinInfo->isBigWin()) {
                self->showWinPopup(kBigWin);
            }
        },
        time);
}

bool SlotsInterfaceControl::hasPendingWinPopup() const {
    return waitingPopups_ > 0 || Command::getModule(kWinModule) != nullptr;
}

void SlotsInterfaceControl::showWinPopup(int type, const core::Value& winGold) {
    if (!Command::getModule(kWinModule)) {
        openWinPopup(type, winGold);
        return;
    }
    // The one still open would make the registry refuse this one.
    ++waitingPopups_;
    // Tries again after each kPopupWaitStep until the open popup has closed. Every attempt lowers
    // the counter and, if it must wait again, raises it, so one waiting popup counts once however
    // long it waits.
    std::weak_ptr<IControl> weak = weak_from_this();
    actionNode->scheduleOnce(
        [weak, type, winGold] {
            auto self = std::static_pointer_cast<SlotsInterfaceControl>(weak.lock());
            if (!self) return;
            --self->waitingPopups_;
            self->showWinPopup(type, winGold);
        },
        kPopupWaitStep);
}

void SlotsInterfaceControl::openWinPopup(int type, const core::Value& winGold) {
    core::Value argu = core::Value::record({{"type", type}});
    // The key is added only when the caller gave an amount, as the bonus game does; spin wins
    // leave it out.
    if (!winGold.isAbsent()) argu.set("winGold", winGold);
    if (!Command::createModule(kWinModule, argu)) {
        Debug::logError("SlotsInterfaceControl: the win popup (type %d) could not open", type);
        return;
    }
    // Reached only when the popup has opened, so no win sound plays without its window.
    switch (type) {
    case kFiveOfKind: AudioManager::play(GameModel::audio_fiveOfKind); break;
    case kMegaWin: SlotsAudioManager::playMegaWin(); break;
    case kBigWin: SlotsAudioManager::playBigWin(); break;
    default: break;
    }
}

void SlotsInterfaceControl::cancelPendingSteps() {
    // The node does not exist until createView has run.
    if (!actionNode) return;
    actionNode->stopAllActions();
    actionNode->unscheduleAll();
    // The cancelled steps can no longer lower the counter themselves; without this reset
    // hasPendingWinPopup would stay true.
    waitingPopups_ = 0;
}

void SlotsInterfaceControl::updateCoins() { mPanel->refreshView(); }

void SlotsInterfaceControl::updateJackpotCoins(std::int64_t winGold) { mPanel->updateJackpotCoins(winGold); }

void SlotsInterfaceControl::cleanLastView() {
    // During a run of free spins the panel keeps what it shows from one spin to the next. It is
    // cleared outside free spins and once their state is finished.
    if (!mSpinInfo->hasFreeSpin || mSpinInfo->freeSpinData.state == CommonDefine::FreeSpinState::Val_Finish)
        mPanel->clearView();
}

// --- Levels, bonus games and free spins --------------------------------------------------

void SlotsInterfaceControl::onLevelUp(const std::string&, const core::Value&) {
    // The range widens; the bet and its label stay until the player moves it.
    mMachineInfo->initBetRangeByLevel();
}

void SlotsInterfaceControl::onBonusCallbck(const std::string&, const core::Value& data) {
    SlotsAudioManager::enterGame();
    const core::Value winGold = data.get("winGold");
    if (data.get("isMegaWin").truthy()) {
        showWinPopup(kMegaWin, winGold);
    } else if (data.get("isBigWin").truthy()) {
        showWinPopup(kBigWin, winGold);
    }
    // Unlocks straight away, without waiting for a win popup that may still be queued.
    unLockUI();
}

void SlotsInterfaceControl::enterBonus() {
    setSpecialCardAnimation(3);
    spinBtnState = state::NORMAL;
}

// Acts on the state held in the spin model: at the start it plays the card animation and shows the
// count without spinning, while in an ongoing run it updates the count and spins.
void SlotsInterfaceControl::enterFreeSpin() {
    switch (mSpinInfo->freeSpinData.state) {
    case CommonDefine::FreeSpinState::Val_Start:
        setSpecialCardAnimation(2);
        mPanel->updateFreeSpinTimes();
        break;
    case CommonDefine::FreeSpinState::Val_Going:
        mPanel->updateFreeSpinTimes();
        if (isSpinUnderWay()) {
            Debug::log("SlotsInterfaceControl: a spin is under way; the next free spin waits");
            return;
        }
        // Calls startSpin directly because freeSpin's changes to the floor and the button are not
        // repeated for each spin of the run.
        startSpin();
        break;
    default: break;
    }
}

// Undoes what freeSpin set up: the floor goes back and the button state returns to normal, so the
// next reply is treated as that of an ordinary spin.
void SlotsInterfaceControl::onFreeSpinCallbck(const std::string&, const core::Value&) {
    SlotsAudioManager::enterGame();
    unLockUI();
    updateFloorView(false);
    spinBtnState = state::NORMAL;
}

} // namespace app
