/*
 * Keeps the daily and game quest records behind the quest window and drives the collecting of
 * their rewards. A collect goes from Open to WaitingReward to PayingOut and back to Open, with the
 * pressed quest kept in requestQuest until the delayed step has used it. Renewal of the daily
 * quests runs beside that under its own flag, mDailyPending. QuestPanel reads the lists held here,
 * so they are changed before the panel is told to refresh.
 */
#include "app/game/ui/quest/control/QuestControl.h"

#include "app/base/EventNames.h"
#include "app/data/GameDataCenter.h"
#include "app/framework/command/Command.h"
#include "app/framework/view/BackGroundPanel.h"
#include "app/game/ui/quest/view/QuestPanel.h"
#include "app/game/util/Notify.h"
#include "app/game/util/TimeManager.h"
#include "app/game/util/Tools.h"
#include "app/network/NetworkDelegate.h"

namespace app {

namespace {

UserInfo& userInfo() { return *GameDataCenter::instance().UserInfo; }

} // namespace

// The number 2 gives the game tab; 1, 7 or a value that is not a number gives the daily tab.
int QuestControl::tabOf(const core::Value& argu) {
    return argu.isNumber() && argu.asInt() == kGameTab ? kGameTab : kDailyTab;
}

void QuestControl::createView(const core::Value& argu) {
    // The records are read before the panel exists, so it finds both lists filled.
    updateData();
    auto self = std::static_pointer_cast<BaseControl>(shared_from_this());
    Command::showPanel(this, BackGroundPanel::create(self));
    auto panel = BasePanel::create<QuestPanel>(this, "QuestPanel", core::Value::record({{"argu", tabOf(argu)}}));
    mPanel = panel;
    Command::showPanel(this, panel, core::Value::record({{"isShowAni", true}}));
}

void QuestControl::addSlot() {
    listen(kTaskDailyReply, &QuestControl::onTaskDailyCallbck);
    listen(kTaskRewardReply, &QuestControl::onTaskRewardCallbck);
}

void QuestControl::destroyModule() {
    mPayoutLock.release();
    BaseControl::destroyModule();
}

// --- Records ---------------------------------------------------------------------

void QuestControl::updateData() {
    updateGameData();
    updateDailyData();
}

void QuestControl::updateGameData() {
    const core::Value task = userInfo().task();
    gameQuestList.clear();
    for (int i = 1; i <= kGameQuests; ++i) gameQuestList.push_back(QuestRecord::game(task, i));
}

void QuestControl::updateDailyData() { updateDailyData(userInfo().task()); }

// Takes the table as an argument because the records come either from the player record or
// straight from the daily reply. The list is rebuilt in full and always has three entries.
void QuestControl::updateDailyData(const core::Value& table) {
    dailyQuestList.clear();
    for (int i = 1; i <= kDailyQuests; ++i) dailyQuestList.push_back(QuestRecord::daily(table, i));
}

// The index counts from 1, so index 3 reads element 2, while 0 or 4 gives null in a list of three.
// The pointer leads into the vector and must not be kept across an update of that list, which
// clears and refills it.
const QuestRecord* QuestControl::getQuest(int sign, int index) const {
    const std::vector<QuestRecord>* list = sign == kDailySign ? &dailyQuestList
                                           : sign == kGameSign ? &gameQuestList
                                                               : nullptr;
    if (!list || index < 1 || index > static_cast<int>(list->size())) return nullptr;
    return &(*list)[static_cast<std::size_t>(index - 1)];
}

void QuestControl::setDailyQuestState(int index) {
    // getQuest serves as the range check; an index outside the list changes nothing.
    if (getQuest(kDailySign, index)) dailyQuestList[static_cast<std::size_t>(index - 1)].state = 1;
}

// --- Chests ------------------------------------------------------------------------

void QuestControl::showChestPop(std::int64_t starStep) { Command::createModule(kChestModule, starStep); }

void QuestControl::updateChest() {
    // The panel is held weakly, so a chest reward that lands after the window has closed is
    // skipped.
    if (auto panel = getPanel()) panel->refreshChestStarStep();
}

// --- Collecting ----------------------------------------------------------------------

void QuestControl::requestTaskReward(std::int64_t taskId, const RewardRequest& request) {
    // One collect at a time: requestQuest has room for a single quest, and a second press would
    // overwrite the one being paid.
    if (mState != State::Open) return;
    mState = State::WaitingReward;
    requestQuest = request;
    std::weak_ptr<IControl> weak = weak_from_this();
    NetworkDelegate::sendMessage(kTaskReward, core::Value::record({{"taskId", taskId}}),
                                 [weak](const ServerLink::Reply& reply) {
                                     auto self = std::static_pointer_cast<QuestControl>(weak.lock());
                                     // Success is left to the reply event and its listener; only a
                                     // failure needs handling here, and not once teardown has
                                     // begun.
                                     if (self && !self->isDestroying() && !reply.ok) self->onRewardFailed();
                                 });
}

// An error reply or a lost request: nothing changes and the button can be
// pressed again (the server link has shown its tip or dialog).
void QuestControl::onRewardFailed() {
    // A failure counts only while the reward is awaited, so it cannot cut short a payout that has
    // started.
    if (mState != State::WaitingReward) return;
    mState = State::Open;
    requestQuest = {};
}

void QuestControl::onTaskRewardCallbck(const std::string&, const core::Value&) {
    auto panel = getPanel();
    // The reply's data is not read; the quest to pay is the one remembered in requestQuest.
    if (mState != State::WaitingReward || !panel) return;
    mState = State::PayingOut;
    mPayoutLock.take();
    // The button is held weakly, so null is passed on if its node has gone since the press.
    panel->flyCoinsView(requestQuest.collect.lock());
    // After the coin waves, on the same node, so the last wave still starts
    // at the collect button before the list is rebuilt.
    std::weak_ptr<IControl> weak = weak_from_this();
    Tools::runFunWithDelay(
        panel,
        [weak] {
            if (auto self = std::static_pointer_cast<QuestControl>(weak.lock())) self->onPayoutStep();
        },
        kPayoutStep);
}

void QuestControl::onPayoutStep() {
    // Runs kPayoutStep seconds after the reply, and only for a payout still in progress.
    if (mState != State::PayingOut || isDestroying()) return;
    Notify::dispatch(EventNames::Notify_UserInfo_Update);
    mPayoutLock.release();
    // Copied before the reset, because the index and sign are needed below to update the right
    // record.
    const RewardRequest done = requestQuest;
    requestQuest = {};
    mState = State::Open;
    // Checked again because the notification above runs other code, which may have begun closing
    // this window.
    if (isDestroying()) return;
    // The daily records may have come from the user.taskDaily reply rather than the player record,
    // so the collected one is marked in place; the game quests are read afresh.
    if (done.sign == kDailySign) {
        setDailyQuestState(done.index);
    } else if (done.sign == kGameSign) {
        updateGameData();
    }
    if (auto panel = getPanel()) {
        // The list is rebuilt after the record changes, so that the panel works from the new
        // state.
        panel->refreshView();
        panel->refreshChestProgressView(true);
    }
}

// --- Daily quests ---------------------------------------------------------------------

void QuestControl::checkDailyTask() {
    const double now = TimeManager::getServerTime();
    bool current = false;
    // One record whose expiry is still ahead is enough to keep the list. With expiries 100, 200
    // and none at server time 150, the second keeps it; at 200 none does, since the comparison is
    // strict.
    for (const auto& record : dailyQuestList) {
        if (record.dailyExpireTime && now < static_cast<double>(*record.dailyExpireTime)) current = true;
    }
    if (!current) {
        // Returns without a refresh, which comes from onTaskDailyCallbck once the new records are
        // in.
        requestTaskDaily();
        return;
    }
    if (auto panel = getPanel()) panel->refreshView();
}

void QuestControl::requestTaskDaily() {
    // Repeated presses while a reply is due send nothing more.
    if (mDailyPending) return;
    mDailyPending = true;
    std::weak_ptr<IControl> weak = weak_from_this();
    NetworkDelegate::sendMessage(kTaskDaily, {}, [weak](const ServerLink::Reply& reply) {
        auto self = std::static_pointer_cast<QuestControl>(weak.lock());
        // A failure clears the flag so that the next check can ask again; on success the flag
        // stays set, because onTaskDailyCallbck needs it to accept the reply.
        if (self && !reply.ok) self->mDailyPending = false;
    });
}

void QuestControl::onTaskDailyCallbck(const std::string&, const core::Value& data) {
    if (!mDailyPending) return;
    mDailyPending = false;
    // The records are built from the reply itself, not from the player record.
    updateDailyData(data);
    if (auto panel = getPanel()) panel->refreshView();
}

void QuestControl::onClose() { removeSelf(); }

} // namespace app
