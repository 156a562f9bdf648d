/*
 * Runs the sign-in popup as a small state machine in mState, which every step checks before
 * acting. The panel's press enters through onCollect, which sends the request. Its outcome returns
 * by two routes: the request's own callback handles failures, while success arrives as the kReply
 * event and starts the closing sequence.
 */
#include "app/game/ui/daily_bonus/control/DailyBonusControl.h"

#include "app/base/EventNames.h"
#include "app/data/GameDataCenter.h"
#include "app/framework/command/Command.h"
#include "app/framework/view/BackGroundPanel.h"
#include "app/game/ui/daily_bonus/view/DailyBonusPanel.h"
#include "app/game/util/AnimationUtil.h"
#include "app/game/util/Notify.h"
#include "app/game/util/Tools.h"
#include "app/network/NetworkDelegate.h"

namespace app {

namespace {

UserInfo& userInfo() { return *GameDataCenter::instance().UserInfo; }

} // namespace

void DailyBonusControl::createView(const core::Value&) {
    auto self = std::static_pointer_cast<BaseControl>(shared_from_this());
    Command::showTopPanel(this, BackGroundPanel::create(self, core::Value::record({{"isQuickClose", false}})));
    auto panel = BasePanel::create<DailyBonusPanel>(this, "DailyBonusPanel");
    mPanel = panel;
    Command::showTopPanel(this, panel, core::Value::record({{"isShowAni", true}}));
    panel->initView(userInfo().signStep(), userInfo().todaySign());
}

void DailyBonusControl::addSlot() { listen(kReply, &DailyBonusControl::onDailyBonusCallbck); }

// The listener is the control's own (listen): its teardown removes it.
void DailyBonusControl::removeSlot() {}

void DailyBonusControl::destroyModule() {
    // The panel's actions are stopped before the base teardown, so they do not run on into it.
    if (auto panel = getPanel()) panel->stopAllActions();
    BaseControl::destroyModule();
}

void DailyBonusControl::onCollect() {
    if (mState != State::Open) return;
    // Changed before sending, so a second press is refused and the reply handler already finds
    // Waiting.
    mState = State::Waiting;
    std::weak_ptr<DailyBonusControl> weak = std::static_pointer_cast<DailyBonusControl>(shared_from_this());
    NetworkDelegate::sendMessage(kAction, {}, [weak](const ServerLink::Reply& reply) {
        auto self = weak.lock();
        // A good reply is left to the event listener. The weak pointer and isDestroying drop a
        // failure that arrives after the popup has begun to close.
        if (self && !self->isDestroying() && !reply.ok) self->onSignFailed(reply);
    });
}

void DailyBonusControl::onSignFailed(const ServerLink::Reply& reply) {
    if (mState != State::Waiting) return;
    // Back to Open first, or the next press after offerRetry would be refused by onCollect.
    mState = State::Open;
    if (reply.reason == NetworkDelegate::kReasonConnection) {
        removeSelf();
        return;
    }
    if (auto panel = getPanel()) panel->offerRetry();
}

void DailyBonusControl::onDailyBonusCallbck(const std::string&, const core::Value&) {
    // Only the answer to this popup's own press.
    auto panel = getPanel();
    // A reply without a press finds Open and a repeated one finds Closing, so neither can stamp
    // the day or fly coins again.
    if (mState != State::Waiting || !panel) return;
    mState = State::Closing;
    userInfo().set("todaySign", true);
    panel->signToday(userInfo().signStep());
    panel->flyCoinsView();
    Tools::runFunWithDelay(panel, [] { Notify::dispatch(EventNames::Notify_UserInfo_Update); }, kUpdateAt);
    std::weak_ptr<DailyBonusControl> weak = std::static_pointer_cast<DailyBonusControl>(shared_from_this());
    std::weak_ptr<DailyBonusPanel> weakPanel = panel;
    Tools::runFunWithDelay(
        panel,
        [weak, weakPanel] {
            // The shrink starts at 1.5 s and takes 0.3 s, so the module is removed at about 1.8 s.
            // Both captures are weak, so this waiting work does not keep the popup alive.
            AnimationUtil::ExitScale(weakPanel.lock(), kExitTime, [weak] {
                if (auto self = weak.lock()) self->removeSelf();
            });
        },
        kCloseAt);
}

} // namespace app
