/*
 * Opens the reel frame, then creates, places and starts the reels through SlotsManager, and takes
 * them down again when the module is destroyed.
 */
#include "packages/reference/ReferenceReelsControl.h"

#include "app/base/Debug.h"
#include "app/data/GameDataCenter.h"
#include "app/framework/command/Command.h"
#include "app/game/slots/SlotsManager.h"
#include "packages/reference/ReferenceBackgroundControl.h"
#include "packages/reference/ReferenceReelsPanel.h"

namespace refpkg {

void ReferenceReelsControl::createView(const core::Value&) {
    // The backdrop is requested before the frame; of the machines in the table only the one with
    // an empty background name takes this path.
    if (traits_.reelsShowBackdrop()) ReferenceBackgroundControl::showBackdrop(this, traits_);
    mPanel = app::BasePanel::create<ReferenceReelsPanel>(this, "ReferenceReelsPanel");
    app::Command::showPanel(this, mPanel);

    const auto& models = app::GameDataCenter::instance();
    auto& machine = *models.MachineInfo;
    // On failure the frame stays open, but setup and start are skipped.
    if (!app::SlotsManager::createSlots(machine.reels, machine.getOptions())) {
        app::Debug::logError("%s: machine %d has no reels to play", getModuleName(), traits_.id);
        return;
    }
    // A machine entered for the first time brings no matrix: the reels then
    // show their strips' own rows.
    const core::Value lists = models.SpinInfo->stopDataList;
    app::SlotsManager::setup(mPanel->getReelArea(), lists.isList() && !lists.empty() ? lists : core::Value());
    app::SlotsManager::start();
}

void ReferenceReelsControl::destroyModule() {
    // The reels are finished before they are destroyed, and both happen before the base class
    // tears the module down.
    app::SlotsManager::finish();
    app::SlotsManager::destroySlots();
    BaseControl::destroyModule();
}

} // namespace refpkg
