/*
 * Keeps the registered machine packages by folder and lets at most one be active. Activation
 * installs a package's controls, resource list and line-win functions in the shared factories and
 * managers; deactivation takes the same three out again. Each path that replaces, removes or
 * clears the active package goes through deactivate first, so its registrations do not outlive it.
 */
#include "app/game/slots/PackageRegistry.h"

#include "app/base/Debug.h"
#include "app/framework/manager/ControlFactory.h"
#include "app/game/ResourceManager.h"
#include "app/game/slots/SlotsManager.h"

#include <map>
#include <utility>

namespace app {

namespace {

struct State {
    // One package per folder; adding another for the same folder replaces it.
    std::map<std::string, std::shared_ptr<MachinePackage>> packages;
    std::shared_ptr<MachinePackage> active;
};

// Built on first use, so a package can be added however early the call comes.
State& state() {
    static State s;
    return s;
}

// Mirrors activate: whatever is installed there must be undone here. The empty functions bring
// back SlotsManager's defaults.
void takeDown(const MachinePackage& package) {
    for (const auto& control : package.controls()) ControlFactory::unregisterControl(control.controlPath);
    ResourceManager::unregisterResourceData(package.folder());
    SlotsManager::setLineWinFunctions({}, {});
}

} // namespace

bool MachinePackage::showShineAnimation(std::int64_t, const engine::Vec2&) { return false; }
bool MachinePackage::showWinAnimation(const core::Value&, const engine::Vec2&) { return false; }

// Replacing the active package leaves none active; the new one waits for activate. A null package
// is ignored.
void PackageRegistry::add(std::shared_ptr<MachinePackage> package) {
    if (!package) return;
    const std::string folder = package->folder();
    if (state().active && state().active->folder() == folder) deactivate(folder);
    state().packages[folder] = std::move(package);
}

void PackageRegistry::remove(const std::string& folder) {
    if (state().active && state().active->folder() == folder) deactivate(folder);
    state().packages.erase(folder);
}

std::shared_ptr<MachinePackage> PackageRegistry::find(const std::string& folder) {
    auto it = state().packages.find(folder);
    return it == state().packages.end() ? nullptr : it->second;
}

std::vector<std::string> PackageRegistry::folders() {
    std::vector<std::string> out;
    for (const auto& [folder, package] : state().packages) out.push_back(folder);
    return out;
}

// The current package is taken down before the lookup, so an unknown folder returns false with no
// package active.
bool PackageRegistry::activate(const std::string& folder) {
    State& s = state();
    if (s.active) deactivate(s.active->folder());
    auto package = find(folder);
    if (!package) {
        Debug::logError("PackageRegistry: no machine package is registered for '%s'", folder);
        return false;
    }
    for (const auto& control : package->controls()) control.add();
    ResourceManager::registerResourceData(folder, package->resourceData());
    SlotsManager::setLineWinFunctions(package->singleLineWinCard(), package->winCardMul());
    s.active = package;
    return true;
}

// The folder must match, so a late call for an earlier machine cannot take down the package now
// active.
void PackageRegistry::deactivate(const std::string& folder) {
    State& s = state();
    if (!s.active || s.active->folder() != folder) return;
    // Clears the active slot first, while the local pointer keeps the package alive through
    // takeDown.
    auto package = std::exchange(s.active, nullptr);
    takeDown(*package);
}

std::shared_ptr<MachinePackage> PackageRegistry::active() { return state().active; }

void PackageRegistry::reset() {
    // Dropping the state alone would leave the active package's controls and resource list
    // registered.
    if (auto package = state().active) deactivate(package->folder());
    state() = State{};
}

} // namespace app
