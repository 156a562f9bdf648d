/*
 * Turns each row of kMachines into a package holding that machine's control classes, and lists the
 * sounds and animations it needs. The row index is a template argument, so the classes a machine
 * gets are settled at compile time, while the resource list is read from the sound table on
 * request.
 */
#include "packages/reference/ReferencePackage.h"

#include "app/data/ConfigDataCenter.h"
#include "packages/reference/ReferenceControls.h"

#include <utility>

namespace refpkg {

namespace {

// The sound-set columns a package plays, in the order they are preloaded.
constexpr const char* kSoundColumns[] = {"start",     "backgroud", "reel_speedup", "reel_stop", "freespin",
                                         "freespinend", "bonus",   "bonusbg",      "bonusend",  "win",
                                         "bigwin",    "megawin"};

// Machine m's own animations: its win frame and its wild effect.
constexpr std::int64_t animationId(std::int64_t machine, std::int64_t n) { return 9000000 + machine * 10000 + n; }

} // namespace

ReferencePackage::ReferencePackage(const MachineTraits& traits)
    : MachinePackage(std::string(traits.folder)), traits_(traits) {}

// The fold adds one QuietControl per index, in order: a quietCount of 2 gives Q = 0 and 1. The
// array entries past quietCount are empty names and must not be registered.
template <std::size_t M, std::size_t... Q> void ReferencePackage::addQuiet(std::index_sequence<Q...>) {
    (addControl<QuietControl<M, Q>>(), ...);
}

template <std::size_t M> std::shared_ptr<ReferencePackage> ReferencePackage::make() {
    auto package = std::make_shared<ReferencePackage>(kMachines[M]);
    // An empty name drops the whole statement, so machine index 5 never instantiates a background
    // class with an empty module name.
    if constexpr (!kMachines[M].background.empty()) package->addControl<BackgroundControl<M>>();
    package->addControl<ReelsControl<M>>();
    package->addControl<InterfaceControl<M>>();
    if constexpr (!kMachines[M].bonus.empty()) package->addControl<BonusControl<M>>();
    package->addControl<PaytableControl<M>>();
    package->addControl<LineControl<M>>();
    package->addQuiet<M>(std::make_index_sequence<kMachines[M].quietCount>{});
    return package;
}

std::vector<std::shared_ptr<ReferencePackage>> ReferencePackage::all() {
    // Template indices cannot come from a loop, so a row added to kMachines needs its own make
    // call here.
    return {make<0>(), make<1>(), make<2>(), make<3>(), make<4>(), make<5>()};
}

core::Value ReferencePackage::resourceData() const {
    core::Value audio = core::Value::list();
    const core::Value set = app::ConfigDataCenter::getData("dict_slots_music", traits_.id);
    for (const char* column : kSoundColumns) {
        const core::Value id = set.get(column);
        // Columns that hold no integer, or zero or less, are left out of the list.
        if (id.isInt() && id.asInt() > 0) audio.push(id);
    }
    // Machine 3 gets the animations 9030001 and 9030002.
    return core::Value::record(
        {{"aniList", core::Value::list({animationId(traits_.id, 1), animationId(traits_.id, 2)})},
         {"audioList", audio}});
}

} // namespace refpkg
