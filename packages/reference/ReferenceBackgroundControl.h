#pragma once
// The machine's background: its picture over the whole screen, under every
// other module of the machine ("bg/<folder>.png", found in the machine's
// own folders first; a missing picture still covers the screen).

#include "app/framework/control/BaseControl.h"
#include "packages/reference/ReferenceMachines.h"

#include <string>

namespace refpkg {

class ReferenceBackgroundControl : public app::BaseControl {
public:
    explicit ReferenceBackgroundControl(const MachineTraits& traits) : traits_(traits) {}

    // The picture of a machine's background.
    static std::string picture(const MachineTraits& traits);
    // Places it as the module's background.
    static void showBackdrop(app::BaseControl* control, const MachineTraits& traits);

    void createView(const core::Value& argu) override;
    void addSlot() override {}
    void removeSlot() override {}

private:
    const MachineTraits& traits_;
};

} // namespace refpkg
