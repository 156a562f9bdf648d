/*
 * Adds the reference packages to the package registry and removes them again.
 */
#include "packages/MachinePackages.h"

#include "app/game/slots/PackageRegistry.h"
#include "packages/reference/ReferencePackage.h"

namespace packages {

void registerAll() {
    for (auto& package : refpkg::ReferencePackage::all()) app::PackageRegistry::add(std::move(package));
}

void unregisterAll() {
    // Removal goes by folder name, not by the package objects handed over earlier.
    for (const auto& package : refpkg::ReferencePackage::all()) app::PackageRegistry::remove(package->folder());
}

} // namespace packages
