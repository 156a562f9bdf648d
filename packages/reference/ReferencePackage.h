#pragma once
// The reference machine package: one small package that plays any machine
// of the sample tables, so every machine opens and plays, and the whole
// package contract is exercised. Per machine it gives:
//   - the background (machines with a background module; the one without
//     gets its backdrop from the reels module),
//   - the reels module, which builds, places and drives the five reels,
//   - the control bar (the SlotsInterfaceControl subclass), which plays
//     results, free spins and auto plays,
//   - a bonus screen on the machines that have a bonus module,
//   - the paytable the control bar's paytable button opens,
//   - the win lines, drawn by the shared line display after each winning
//     result until the next spin,
//   - the scene's other modules, which stand by without a view,
//   - the resource list: the machine's sound set and its two animations.
// It has no line evaluation or show effects of its own: the lines count
// the winning cells the default way.

#include "app/game/slots/MachinePackage.h"
#include "packages/reference/ReferenceMachines.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace refpkg {

class ReferencePackage : public app::MachinePackage {
public:
    explicit ReferencePackage(const MachineTraits& traits);

    // The package of machine index `M` (0 for machine 1) with its controls.
    template <std::size_t M> static std::shared_ptr<ReferencePackage> make();
    // The six packages.
    static std::vector<std::shared_ptr<ReferencePackage>> all();

    core::Value resourceData() const override;
    const MachineTraits& traits() const { return traits_; }

private:
    template <std::size_t M, std::size_t... Q> void addQuiet(std::index_sequence<Q...>);

    const MachineTraits& traits_;
};

} // namespace refpkg
