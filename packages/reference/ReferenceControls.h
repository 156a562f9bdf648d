#pragma once
// The reference package's control classes under each machine's module
// names: one small class per machine and role, so every one registers
// through the module registry with its own name and control path.

#include "app/framework/manager/ModuleRegistry.h"
#include "app/game/ui/line/control/SlotsLineControl.h"
#include "packages/reference/ReferenceBackgroundControl.h"
#include "packages/reference/ReferenceBonusControl.h"
#include "packages/reference/ReferenceMachines.h"
#include "packages/reference/ReferencePaytableControl.h"
#include "packages/reference/ReferenceReelsControl.h"
#include "packages/reference/ReferenceSlotsInterfaceControl.h"

#include <cstddef>

namespace refpkg {

// A module the reference package gives no view: the scene creates it and
// it stands by.
class ReferenceQuietControl : public app::BaseControl {
public:
    void createView(const core::Value&) override {}
    void addSlot() override {}
    void removeSlot() override {}
};

template <std::size_t M> class BackgroundControl : public ReferenceBackgroundControl {
public:
    static constexpr app::ModuleId kModule{kMachines[M].moduleFolder, kMachines[M].background};
    BackgroundControl() : ReferenceBackgroundControl(kMachines[M]) {}
};

template <std::size_t M> class ReelsControl : public ReferenceReelsControl {
public:
    static constexpr app::ModuleId kModule{kMachines[M].moduleFolder, kMachines[M].reels};
    ReelsControl() : ReferenceReelsControl(kMachines[M]) {}
};

template <std::size_t M> class InterfaceControl : public ReferenceSlotsInterfaceControl {
public:
    static constexpr app::ModuleId kModule{kMachines[M].moduleFolder, kMachines[M].interface};
    InterfaceControl() : ReferenceSlotsInterfaceControl(kMachines[M]) {}
};

template <std::size_t M> class BonusControl : public ReferenceBonusControl {
public:
    static constexpr app::ModuleId kModule{kMachines[M].moduleFolder, kMachines[M].bonus};
    BonusControl() : ReferenceBonusControl(kMachines[M]) {}
};

template <std::size_t M> class PaytableControl : public ReferencePaytableControl {
public:
    static constexpr app::ModuleId kModule{kMachines[M].moduleFolder, kMachines[M].paytable};
};

// The machine's line display is the shared one; the control bar plays it.
template <std::size_t M> class LineControl : public app::SlotsLineControl {
public:
    static constexpr app::ModuleId kModule{kMachines[M].moduleFolder, kMachines[M].line};
};

template <std::size_t M, std::size_t Q> class QuietControl : public ReferenceQuietControl {
public:
    static constexpr app::ModuleId kModule{kMachines[M].moduleFolder, kMachines[M].quiet[Q]};
};

} // namespace refpkg
