#pragma once
// PackageRegistry: the machine packages compiled into the game, by folder,
// and the one that is active while its machine scene runs.
//
// The game adds its packages at start, by explicit calls. A machine scene's
// entry activates the package of its folder next to putting the folder on
// the search path, and its exit deactivates it next to taking the folder
// off again:
//   activate    the package's controls are registered (so its modules can
//               be created), its resource list is handed to the resource
//               manager, and its line evaluation is installed;
//   deactivate  the controls are unregistered (creating one of its modules
//               fails as a missing control does), the list is forgotten and
//               the default line evaluation comes back.
// A folder without a registered package activates nothing (logged): the
// scene goes on and its modules fail one by one, as missing controls do.
// Only one package is active at a time; activating another deactivates the
// one before.

#include "app/game/slots/MachinePackage.h"

#include <memory>
#include <string>
#include <vector>

namespace app {

class PackageRegistry {
public:
    // Adds a package, replacing one of the same folder (which is
    // deactivated first when it is the active one).
    static void add(std::shared_ptr<MachinePackage> package);
    static void remove(const std::string& folder);
    static std::shared_ptr<MachinePackage> find(const std::string& folder);
    static std::vector<std::string> folders();

    static bool activate(const std::string& folder);
    static void deactivate(const std::string& folder);
    // The active package, or none.
    static std::shared_ptr<MachinePackage> active();

    // Deactivates and forgets every package (tests).
    static void reset();
};

} // namespace app
