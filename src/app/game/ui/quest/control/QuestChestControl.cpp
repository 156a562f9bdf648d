/*
 * Runs the popup of one star chest through the states Open, Waiting and PayingOut. The request
 * moves it to Waiting; from there a failed reply leads back to Open, while the success event leads
 * to PayingOut, the coin flight and a delayed step that closes the popup. Each step checks the
 * state first, so late or repeated events change nothing.
 */
#include "app/game/ui/quest/control/QuestChestControl.h"

#include "app/base/EventNames.h"
#include "app/framework/command/Command.h"
#include "app/framework/view/BackGroundPanel.h"
#include "app/game/ui/quest/control/QuestControl.h"
#include "app/game/ui/quest/view/QuestChestPanel.h"
#include "app/game/util/Notify.h"
#include "app/game/util/Tools.h"
#include "app/network/NetworkDelegate.h"

namespace app {

void QuestChestControl::createView(const core::Value& argu) {
    // An argument that holds no integer falls back to 0.
    mChest = argu.asInt(0);
    auto self = std::static_pointer_cast<BaseControl>(shared_from_this());
    // Undimmed: the window stays in sight, but out of reach.
    Command::showPanel(this, BackGroundPanel::create(self, core::Value::record({{"filterAlpha", 0.0}})));
    auto panel =
        BasePanel::create<QuestChestPanel>(this, "QuestChestPanel", core::Value::record({{"starStep", mChest}}));
    mPanel = panel;
    Command::showPanel(this, panel, core::Value::record({{"isShowAni", true}}));
}

void QuestChestControl::addSlot() { listen(kReply, &QuestChestControl::onTaskStarRewardCallbck); }

void QuestChestControl::destroyModule() {
    mPayoutLock.release();
    BaseControl::destroyModule();
}

void QuestChestControl::requestChestReward(std::int64_t chest) {
    // Further presses do nothing while a request is out or the payout runs.
    if (mState != State::Open) return;
    mState = State::Waiting;
    std::weak_ptr<IControl> weak = weak_from_this();
    // The server's step is one above the chest's number: chest 1 sends starStep 2 and chest 4
    // sends 5.
    NetworkDelegate::sendMessage(kAction, core::Value::record({{"starStep", chest + 1}}),
                                 [weak](const ServerLink::Reply& reply) {
                                     auto self = std::static_pointer_cast<QuestChestControl>(weak.lock());
                                     // Only a failure is handled here; a successful answer is left
                                     // to onTaskStarRewardCallbck. The state test keeps a failure
                                     // from reopening a chest that is no longer waiting.
                                     if (!self || self->isDestroying() || reply.ok ||
                                         self->mState != State::Waiting)
                                         return;
                                     self->mState = State::Open;
                                     if (auto panel = self->getPanel()) panel->offerClose();
                                 });
}

void QuestChestControl::onTaskStarRewardCallbck(const std::string&, const core::Value&) {
    auto panel = getPanel();
    // Without a panel there is nothing to fly coins from or to carry the delayed step, so the
    // touch lock is not taken.
    if (mState != State::Waiting || !panel) return;
    mState = State::PayingOut;
    mPayoutLock.take();
    panel->flyCoinsView();
    std::weak_ptr<IControl> weak = weak_from_this();
    Tools::runFunWithDelay(
        panel,
        [weak] {
            if (auto self = std::static_pointer_cast<QuestChestControl>(weak.lock())) self->onPayoutStep();
        },
        kPayoutStep);
    // The quest window may have closed meanwhile, in which case there are no bars to update.
    if (auto quest = Command::getModuleAs<QuestControl>(QuestControl::kModuleName)) quest->updateChest();
}

void QuestChestControl::onPayoutStep() {
    // The balance display is updated before the lock goes, and the popup is removed last, since
    // removal ends this control's work.
    if (mState != State::PayingOut || isDestroying()) return;
    Notify::dispatch(EventNames::Notify_UserInfo_Update);
    mPayoutLock.release();
    onClose();
}

void QuestChestControl::onClose() { removeSelf(); }

} // namespace app
