/*
 * Takes one reward claim through mState, from Shown to Claiming to Paying, and each step checks
 * the state before it acts. Success and failure arrive by different ways: the listener on kReply
 * pays out, while the request's own callback deals only with failures. Both the callback and the
 * delayed close hold the control weakly, as the popup may be gone by then.
 */
#include "app/game/ui/unityads/control/UnityAdsControl.h"

#include "app/base/Debug.h"
#include "app/base/EventNames.h"
#include "app/framework/command/Command.h"
#include "app/framework/view/BackGroundPanel.h"
#include "app/game/ui/unityads/view/UnityAdsPanel.h"
#include "app/game/util/Notify.h"
#include "app/game/util/Tools.h"
#include "app/network/NetworkDelegate.h"

namespace app {

void UnityAdsControl::createView(const core::Value&) {
    auto self = std::static_pointer_cast<BaseControl>(shared_from_this());
    Command::showPanel(this, BackGroundPanel::create(self, core::Value::record({{"isQuickClose", false}})));
    auto panel = BasePanel::create<UnityAdsPanel>(this, "UnityAdsPanel");
    mPanel = panel;
    Command::showPanel(this, panel, core::Value::record({{"isShowAni", true}}));
}

void UnityAdsControl::addSlot() {
    listen(kReply, &UnityAdsControl::unityAdsServerRewardCallbck);
}

void UnityAdsControl::requestReward() {
    if (mState != State::Shown)
        return;
    // Set before sending, so a second call is turned away and an answer always finds the claim
    // open.
    mState = State::Claiming;
    std::weak_ptr<IControl> weak = weak_from_this();
    NetworkDelegate::sendMessage(kAction, {}, [weak](const ServerLink::Reply& reply) {
        auto self = std::static_pointer_cast<UnityAdsControl>(weak.lock());
        if (!self || self->isDestroying() || reply.ok)
            return;
        self->onClaimFailed(reply);
    });
}

void UnityAdsControl::onClaimFailed(const ServerLink::Reply& reply) {
    // A failure that comes when no claim is open must not close the popup or reopen OK, for
    // instance during the payout.
    if (mState != State::Claiming)
        return;
    if (reply.reason == NetworkDelegate::kReasonError) {
        // The server will not pay this video (the day's videos used up, the
        // next one not due yet): asking again gets the same answer.
        Debug::log("UnityAdsControl: the reward was refused (%s); the popup closes.", reply.desc);
        onClose();
        return;
    }
    // requestReward acts only in Shown, so enabling the button without this step would leave its
    // taps without effect.
    mState = State::Shown;
    if (auto panel = getPanel())
        panel->enableOk();
}

void UnityAdsControl::unityAdsServerRewardCallbck(const std::string&, const core::Value&) {
    auto panel = getPanel();
    if (mState != State::Claiming || !panel)
        return;
    // Leaving Claiming here makes a repeated reply stop at the check above, so coins fly and the
    // close is scheduled once.
    mState = State::Paying;
    panel->flyCoinsView();
    Notify::dispatch(EventNames::Notify_UnityAds_Reward);
    std::weak_ptr<IControl> weak = weak_from_this();
    Tools::runFunWithDelay(
        panel,
        [weak] {
            auto self = std::static_pointer_cast<UnityAdsControl>(weak.lock());
            if (!self || self->isDestroying())
                return;
            Notify::dispatch(EventNames::Notify_UserInfo_Update);
            self->onClose();
        },
        kCloseAt);
}

void UnityAdsControl::onClose() {
    removeSelf();
}

} // namespace app
