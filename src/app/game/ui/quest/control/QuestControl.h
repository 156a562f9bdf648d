#pragma once
// QuestControl: the quest window, created with its tab (1 the three daily
// quests, 2 the two game quests; anything else opens the daily tab). It
// shows the quest fields of the player record (QuestRecord) with their
// rewards and progress, collects the reward of a completed quest, renews
// the daily quests once they have expired, and fills the four star-chest
// bars below the list; a full chest opens its popup (QuestChestControl).
//
// Placement. The window sits on its own module's layers, which cover every
// module open before it (the top bar included). A module opened while it is
// up (the level-up popup of a payout, the bad-network dialog, the chest
// popup) gets layers of its own above it, so it is never hidden under the
// window.
//
//   open           the tabs, the collect buttons and the close button work
//   waiting        from "user.taskReward" {taskId} to its reply, under the
//                  waiting lock; a failed request returns to open
//   paying out     from the reply for 1.5 s: the touch lock is on and the
//                  coins fly from the pressed collect button; then the top
//                  bar counts ("Notify_UserInfo_Update"), the lock goes, the
//                  collected daily quest is marked collected (or the game
//                  quests are read again from the player record), the list
//                  is rebuilt and the chest bars fill again from 0
//
// Daily check (on opening the daily tab and on each press of its button):
// daily quests whose expiry lies ahead on the server clock are shown as
// they are; otherwise "user.taskDaily" is sent, once, and its reply's own
// fields become the three daily records. A record without an expiry counts
// as expired. The game tab never sends anything.
//
// Only the answers to this window's own requests act: a reply event that
// arrives while nothing is awaited is ignored. Closing the window (however
// it goes) drops its listeners and delayed steps and lets go of the touch
// lock its payout took.

#include "app/framework/control/BaseControl.h"
#include "app/framework/manager/ModuleRegistry.h"
#include "app/game/ui/quest/model/QuestRecord.h"
#include "app/game/util/TouchLockHold.h"
#include "app/network/ServerLink.h"
#include "core/Value.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace app {

class QuestPanel;

class QuestControl : public BaseControl {
public:
    static constexpr const char* kModuleName = "QuestControl";
    static constexpr ModuleId kModule{"quest", kModuleName};
    static constexpr const char* kTaskReward = "user.taskReward";
    static constexpr const char* kTaskRewardReply = "user.taskRewardResp";
    static constexpr const char* kTaskDaily = "user.taskDaily";
    static constexpr const char* kTaskDailyReply = "user.taskDailyResp";
    static constexpr const char* kChestModule = "QuestChestControl";
    static constexpr int kDailyTab = 1;
    static constexpr int kGameTab = 2;
    static constexpr int kDailyQuests = 3;
    static constexpr int kGameQuests = 2;
    static constexpr int kDailySign = 1;
    static constexpr int kGameSign = 2;
    static constexpr double kPayoutStep = 1.5;

    // The arguments of a collect: the record's number, 1 daily or 2 game,
    // and the pressed collect button (where the coins start).
    struct RewardRequest {
        int index = 0;
        int sign = 0;
        std::weak_ptr<engine::Node> collect;
    };

    enum class State { Open, WaitingReward, PayingOut };

    // The tab of a creation argument.
    static int tabOf(const core::Value& argu);

    void createView(const core::Value& argu) override;
    // The listeners are the control's own (listen): its teardown removes them.
    void addSlot() override;
    void destroyModule() override;

    // The records from the player record's task (game, then daily).
    void updateData();
    void updateGameData();
    void updateDailyData();
    // The daily records from another table of quest keys (the daily reply).
    void updateDailyData(const core::Value& table);
    // Marks daily record `index` (1 to 3) collected.
    void setDailyQuestState(int index);
    const std::vector<QuestRecord>& getDailyQuestList() const { return dailyQuestList; }
    const std::vector<QuestRecord>& getGameQuestList() const { return gameQuestList; }
    // Record `index` (from 1) of the daily (kDailySign) or game (kGameSign)
    // list; null outside it.
    const QuestRecord* getQuest(int sign, int index) const;

    // Opens the popup of chest `starStep` (nothing while one is open).
    void showChestPop(std::int64_t starStep);
    // After a chest reward: the bars empty when a new cycle has begun.
    void updateChest();

    // A cell's collect button: sends "user.taskReward" {taskId}.
    void requestTaskReward(std::int64_t taskId, const RewardRequest& request);
    void onTaskRewardCallbck(const std::string& name, const core::Value& data);
    void checkDailyTask();
    void requestTaskDaily();
    void onTaskDailyCallbck(const std::string& name, const core::Value& data);
    void onClose();

    std::shared_ptr<QuestPanel> getPanel() const { return mPanel.lock(); }
    State getState() const { return mState; }

private:
    void onPayoutStep();
    void onRewardFailed();

    std::vector<QuestRecord> dailyQuestList;
    std::vector<QuestRecord> gameQuestList;
    std::weak_ptr<QuestPanel> mPanel;
    RewardRequest requestQuest;
    State mState = State::Open;
    bool mDailyPending = false;
    TouchLockHold mPayoutLock;
};

} // namespace app
