/*
 * Decides what follows each spin result. afterResult is the hub: it waits out the win popups,
 * shows lines and coins, then hands over to the bonus game, the next free spin, the next auto spin
 * or the unlocked bars. The steps that must wait go through later, and each one starts a spin,
 * checks again or unlocks, which keeps the play moving. The state is read from the shared
 * mSpinInfo, and a machine entered in the middle of free spins joins the same chain from
 * createView.
 */
#include "packages/reference/ReferenceSlotsInterfaceControl.h"

#include "app/base/Debug.h"
#include "app/base/EventNames.h"
#include "app/data/Cells.h"
#include "app/data/GameDataCenter.h"
#include "app/framework/command/Command.h"
#include "app/game/CommonDefine.h"
#include "app/game/slots/SlotsAudioManager.h"
#include "app/game/ui/line/control/SlotsLineControl.h"
#include "app/game/ui/lobby/view/SlotsInterfacePanel.h"
#include "app/game/util/Notify.h"

#include <string>

namespace refpkg {

using FreeSpinState = app::CommonDefine::FreeSpinState;

// The scheduled step holds only a weak pointer, so a pending pause does not keep the control
// alive, and a step that comes due after the control is gone does nothing. The step gets the
// control as its argument; capturing `this` in it would lose that protection.
void ReferenceSlotsInterfaceControl::later(double seconds,
                                           std::function<void(ReferenceSlotsInterfaceControl&)> step) {
    std::weak_ptr<app::IControl> weak = weak_from_this();
    getActionNode()->scheduleOnce(
        [weak, step = std::move(step)] {
            if (auto self = std::static_pointer_cast<ReferenceSlotsInterfaceControl>(weak.lock())) step(*self);
        },
        seconds);
}

void ReferenceSlotsInterfaceControl::createView(const core::Value& argu) {
    SlotsInterfaceControl::createView(argu);
    const FreeSpinState resumed = mSpinInfo->freeSpinData.state;
    // Any other state leaves the bar as the base class set it up.
    if (resumed != FreeSpinState::Val_Start && resumed != FreeSpinState::Val_Going) return;
    lockUI();
    mPanel->enableFreeSpinSpin();
    later(kNextSpinPause, [](ReferenceSlotsInterfaceControl& self) {
        // The state is read again when the pause ends. Free spins not yet begun must pass through
        // enterFreeSpin first; those already going only refresh the counter.
        if (self.mSpinInfo->freeSpinData.state == FreeSpinState::Val_Start) self.enterFreeSpin();
        self.mPanel->updateFreeSpinTimes();
        self.freeSpin();
    });
}

void ReferenceSlotsInterfaceControl::onSpinResult() { afterResult(); }

void ReferenceSlotsInterfaceControl::startSpin() {
    if (auto line = lines()) line->stopAllLine();
    SlotsInterfaceControl::startSpin();
}

std::shared_ptr<app::SlotsLineControl> ReferenceSlotsInterfaceControl::lines() const {
    return app::Command::getModuleAs<app::SlotsLineControl>(std::string(traits_.line));
}

void ReferenceSlotsInterfaceControl::showLines() {
    const core::Value won = mSpinInfo->data.get("winLineList");
    auto line = lines();
    // A result without winning lines leaves the line display untouched; startSpin has already
    // stopped the lines of the result before.
    if (!line || !won.isList() || won.empty()) return;
    line->stopAllLine();
    line->initLineView(won);
    line->playAllLinesOnce();
    line->playAllLinesRepeat();
}

void ReferenceSlotsInterfaceControl::onPaytable() { app::Command::createModule(traits_.paytable); }

void ReferenceSlotsInterfaceControl::afterResult() {
    if (hasPendingWinPopup()) {
        // Nothing below runs while a popup is pending. The method calls itself again every 0.25
        // seconds, so lines, coins and the next step follow at most about that long after the last
        // popup.
        later(kPopupCheck, [](ReferenceSlotsInterfaceControl& self) { self.afterResult(); });
        return;
    }
    showLines();
    updateCoins();
    const auto& spin = *mSpinInfo;
    const FreeSpinState freeState = spin.freeSpinData.state;
    // The bonus game comes before everything else: the method returns here, so free spins or an
    // auto play are not continued from this call.
    if (spin.hasBonus) {
        openBonus();
        return;
    }
    switch (freeState) {
    case FreeSpinState::Val_Start:
        app::SlotsAudioManager::showFreeSpin();
        app::Command::showTips(std::to_string(spin.freeSpinData.freeSpinTimes) + " FREE SPINS!");
        enterFreeSpin();
        later(kNextSpinPause, [](ReferenceSlotsInterfaceControl& self) { self.freeSpin(); });
        return;
    // Free spins won during free spins differ only in the extra tip; enterFreeSpin is not called a
    // second time.
    case FreeSpinState::Val_Going:
    case FreeSpinState::Val_Start_Going:
        if (freeState == FreeSpinState::Val_Start_Going) {
            app::Command::showTips("+" + std::to_string(spin.freeSpinData.addFreeSpinTimes) + " FREE SPINS!");
        }
        mPanel->updateFreeSpinTimes();
        later(kNextSpinPause, [](ReferenceSlotsInterfaceControl& self) { self.freeSpin(); });
        return;
    case FreeSpinState::Val_Finish:
        app::SlotsAudioManager::endFreeSpin();
        // Called directly, not through an event, hence the empty name and data. The method returns
        // without unLockUI because this callback does the closing work.
        onFreeSpinCallbck("", {});
        return;
    default: break;
    }
    if (spinBtnState == state::AUTOSPIN) {
        later(kNextSpinPause, [](ReferenceSlotsInterfaceControl& self) {
            // The auto-stop button may have ended the play meanwhile.
            if (self.spinBtnState == state::AUTOSPIN) {
                self.autoSpin();
            } else {
                self.unLockUI();
            }
        });
        return;
    }
    unLockUI();
}

void ReferenceSlotsInterfaceControl::openBonus() {
    enterBonus();
    // The empty name is tested first, so createModule is never asked for a module without a name,
    // as on machines 3 and 5.
    if (traits_.bonus.empty() || !app::Command::createModule(traits_.bonus)) {
        // The server holds the win for a bonus game this machine cannot show;
        // the player must not be left locked.
        app::Debug::logError("%s: no bonus game to open; the bars unlock", getModuleName());
        unLockUI();
        return;
    }
    app::SlotsAudioManager::showBonus();
}

void ReferenceSlotsInterfaceControl::onBonusCallbck(const std::string& eventName, const core::Value& data) {
    SlotsInterfaceControl::onBonusCallbck(eventName, data);
    // Missing winGold counts as 0.
    mPanel->updateCoins(app::cells::intOr(data.get("winGold"), 0));
}

void ReferenceSlotsInterfaceControl::onFreeSpinCallbck(const std::string& eventName, const core::Value& data) {
    SlotsInterfaceControl::onFreeSpinCallbck(eventName, data);
    // The top bar counted nothing while the free spins ran.
    app::Notify::dispatch(app::EventNames::Notify_UserInfo_Update);
}

} // namespace refpkg
