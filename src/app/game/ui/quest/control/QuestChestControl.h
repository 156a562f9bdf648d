#pragma once
// QuestChestControl: the popup of a full star chest, created by the quest
// window with the chest's number (1 to 4). It shows the chest's coins
// (dict_starbox `bonus`) and a collect button, on its own module's layers
// above the quest window, over a frame that dims nothing but takes every
// touch, so the window's buttons beneath do nothing while it is up.
//
//   open        the collect button sends "user.taskStarReward" with
//               starStep = the chest's number + 1, under the waiting lock
//   waiting     until that request's answer; a failed request returns to
//               open with a close button shown, so a chest the server will
//               not pay never holds the game
//   paying out  from the reply: the touch lock, the coins fly from the
//               amount, the open quest window empties its bars when a new
//               cycle has begun (updateChest), and 1.5 s later the top bar
//               counts ("Notify_UserInfo_Update"), the lock goes and the
//               popup closes
//
// Only the answer to its own request pays out, once. The popup's end lets
// go of the touch lock whatever ends it.

#include "app/framework/control/BaseControl.h"
#include "app/framework/manager/ModuleRegistry.h"
#include "app/game/util/TouchLockHold.h"
#include "core/Value.h"

#include <cstdint>
#include <memory>
#include <string>

namespace app {

class QuestChestPanel;

class QuestChestControl : public BaseControl {
public:
    static constexpr const char* kModuleName = "QuestChestControl";
    static constexpr ModuleId kModule{"quest", kModuleName};
    static constexpr const char* kAction = "user.taskStarReward";
    static constexpr const char* kReply = "user.taskStarRewardResp";
    static constexpr double kPayoutStep = 1.5;

    enum class State { Open, Waiting, PayingOut };

    void createView(const core::Value& argu) override;
    // The listener is the control's own (listen): its teardown removes it.
    void addSlot() override;
    void destroyModule() override;

    // Sends "user.taskStarReward" {starStep = chest + 1}.
    void requestChestReward(std::int64_t chest);
    void onTaskStarRewardCallbck(const std::string& name, const core::Value& data);
    void onClose();

    std::int64_t getChest() const { return mChest; }
    State getState() const { return mState; }
    std::shared_ptr<QuestChestPanel> getPanel() const { return mPanel.lock(); }

private:
    void onPayoutStep();

    std::weak_ptr<QuestChestPanel> mPanel;
    std::int64_t mChest = 0;
    State mState = State::Open;
    TouchLockHold mPayoutLock;
};

} // namespace app
