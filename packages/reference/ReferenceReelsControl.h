#pragma once
// The reels of a reference machine: the module builds the machine's five
// reels from the machine model (its strips and reel options), places them
// in its frame on the last result (the machine-entry reply's matrix, or the
// strips' own rows), and drives them while it is open. Closing it (the
// scene's end) stops and lets go of the reels.

#include "app/framework/control/BaseControl.h"
#include "packages/reference/ReferenceMachines.h"

#include <memory>

namespace refpkg {

class ReferenceReelsPanel;

class ReferenceReelsControl : public app::BaseControl {
public:
    explicit ReferenceReelsControl(const MachineTraits& traits) : traits_(traits) {}

    void createView(const core::Value& argu) override;
    void addSlot() override {}
    void removeSlot() override {}
    void destroyModule() override;

    std::shared_ptr<ReferenceReelsPanel> getPanel() const { return mPanel; }

private:
    const MachineTraits& traits_;
    std::shared_ptr<ReferenceReelsPanel> mPanel;
};

} // namespace refpkg
