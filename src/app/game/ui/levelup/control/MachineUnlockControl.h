#pragma once
// MachineUnlockControl: the popup that announces a machine the player's
// level has just unlocked, with the player's level and the machine's art,
// until the player presses OK.
//
// Creation argument: a machine id, or a list of them when one rise
// unlocked several; OK then shows the next machine, and the popup closes
// after the last. Ids that are not whole numbers are passed over; with none
// left the popup closes at once.

#include "app/framework/control/BaseControl.h"
#include "app/framework/manager/ModuleRegistry.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace app {

class MachineUnlockPanel;

class MachineUnlockControl : public BaseControl {
public:
    static constexpr const char* kModuleName = "MachineUnlockControl";
    static constexpr ModuleId kModule{"levelup", kModuleName};

    void createView(const core::Value& argu) override;
    void addSlot() override {}
    void removeSlot() override {}
    // The next machine, or the module closes after the last.
    void onClose();
    void destroyModule() override { BaseControl::destroyModule(); }

    // The machine shown now (0 when none is).
    std::int64_t getMachineID() const;
    const std::vector<std::int64_t>& getMachineIDs() const { return mMachineIDs; }
    std::shared_ptr<MachineUnlockPanel> getPanel() const { return mPanel.lock(); }

private:
    void showMachine();

    std::weak_ptr<MachineUnlockPanel> mPanel;
    std::vector<std::int64_t> mMachineIDs;
    std::size_t mShown = 0;
};

} // namespace app
