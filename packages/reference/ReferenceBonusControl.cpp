/*
 * Runs a bonus round from opening to close. It shows the chest panel, sends the player's single
 * pick to the server, shows the outcome for a while, then announces the result and removes itself.
 * The reply and the timer hold weak references, so either one arriving after the control is gone
 * does nothing.
 */
#include "packages/reference/ReferenceBonusControl.h"

#include "app/base/EventNames.h"
#include "app/data/Cells.h"
#include "app/data/GameDataCenter.h"
#include "app/framework/command/Command.h"
#include "app/framework/view/BackGroundPanel.h"
#include "app/game/slots/SlotsAudioManager.h"
#include "app/game/util/Notify.h"
#include "app/network/NetworkDelegate.h"
#include "packages/reference/ReferenceBonusPanel.h"

namespace refpkg {

void ReferenceBonusControl::createView(const core::Value&) {
    auto self = std::static_pointer_cast<app::BaseControl>(shared_from_this());
    app::Command::showPanel(this, app::BackGroundPanel::create(self, core::Value::record({{"isQuickClose", false}})));
    mPanel = app::BasePanel::create<ReferenceBonusPanel>(this, "ReferenceBonusPanel");
    app::Command::showPanel(this, mPanel, core::Value::record({{"isShowAni", true}}));
    app::SlotsAudioManager::showEnterBonusMusic();
}

void ReferenceBonusControl::onPick(int choice) {
    // Only the first pick is sent; later ones are dropped even if they arrive before the chests
    // are disabled.
    if (picked_) return;
    picked_ = true;
    mPanel->setChestsEnabled(false);
    const auto& machine = *app::GameDataCenter::instance().MachineInfo;
    const core::Value fields = core::Value::record({{"machineID", machine.machineID()}, {"choice", choice}});
    std::weak_ptr<app::IControl> weak = weak_from_this();
    app::NetworkDelegate::sendMessage("user.bonusReward", fields, [weak](const app::ServerLink::Reply& reply) {
        if (auto self = std::static_pointer_cast<ReferenceBonusControl>(weak.lock())) {
            // A failed request counts as a win of 0.
            self->onReward(reply.ok, reply.ok ? app::cells::intOr(reply.payload.get("winGold"), 0) : 0);
        }
    });
}

void ReferenceBonusControl::onReward(bool ok, std::int64_t winGold) {
    if (ok) {
        mPanel->showWin(winGold);
    } else {
        mPanel->showText("THE BONUS COULD NOT BE COLLECTED");
    }
    std::weak_ptr<app::IControl> weak = weak_from_this();
    // Runs after a failure too, so the bonus still ends and reports 0.
    mPanel->scheduleOnce(
        [weak, winGold] {
            if (auto self = std::static_pointer_cast<ReferenceBonusControl>(weak.lock())) self->finish(winGold);
        },
        kShowWin);
}

void ReferenceBonusControl::finish(std::int64_t winGold) {
    app::SlotsAudioManager::endBonus();
    const std::int64_t bet = app::GameDataCenter::instance().MachineInfo->getCurBetGold();
    // The two flags exclude each other. With a bet of 100, 1000 or more is mega, 500 to 999 is big
    // and 499 is neither; a bet of 0 sets neither.
    const bool mega = bet > 0 && winGold >= 10 * bet;
    const bool big = bet > 0 && !mega && winGold >= 5 * bet;
    // Keep this control alive while it closes itself.
    auto keep = shared_from_this();
    app::Notify::dispatch(app::EventNames::Notify_Bonus_Over,
                          core::Value::record({{"isMegaWin", mega}, {"isBigWin", big}, {"winGold", winGold}}));
    removeSelf();
}

} // namespace refpkg
