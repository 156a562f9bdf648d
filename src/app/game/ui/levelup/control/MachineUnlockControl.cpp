/*
 * Walks through the unlocked machines one panel at a time. createView collects the ids and shows
 * the first; each onClose then moves mShown on and swaps the panel, or removes the module. The
 * background panel is shown once, by createView, and is not swapped with the others.
 */
#include "app/game/ui/levelup/control/MachineUnlockControl.h"

#include "app/data/Cells.h"
#include "app/framework/command/Command.h"
#include "app/framework/view/BackGroundPanel.h"
#include "app/game/ui/levelup/view/MachineUnlockPanel.h"

namespace app {

void MachineUnlockControl::createView(const core::Value& argu) {
    mMachineIDs.clear();
    mShown = 0;
    for (const core::Value& id : argu.isList() ? argu.items() : core::ValueList{argu}) {
        if (auto n = cells::wholeNumber(id)) {
            mMachineIDs.push_back(*n);
        }
    }
    if (mMachineIDs.empty()) {
        removeSelf();
        return;
    }
    auto self = std::static_pointer_cast<BaseControl>(shared_from_this());
    Command::showPanel(this, BackGroundPanel::create(self));
    showMachine();
}

void MachineUnlockControl::showMachine() {
    if (auto old = mPanel.lock()) {
        removeView(old);
    }
    // The index is not checked here: createView returns early on an empty list, and onClose
    // advances only while a later entry exists.
    auto panel = BasePanel::create<MachineUnlockPanel>(
        this, "MachineUnlockPanel", core::Value::record({{"machineID", mMachineIDs[mShown]}}));
    mPanel = panel;
    Command::showPanel(this, panel, core::Value::record({{"isShowAni", true}}));
}

void MachineUnlockControl::onClose() {
    if (isDestroying()) {
        return;
    }
    // With three ids mShown runs 0, 1, 2; the press at 2 fails 3 < 3 and closes the module.
    if (mShown + 1 < mMachineIDs.size()) {
        ++mShown;
        showMachine();
        return;
    }
    removeSelf();
}

std::int64_t MachineUnlockControl::getMachineID() const {
    return mShown < mMachineIDs.size() ? mMachineIDs[mShown] : 0;
}

} // namespace app
