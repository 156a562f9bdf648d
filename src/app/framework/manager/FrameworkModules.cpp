/*
 * Registers the waiting lock's control, its name with Command and its class with ControlFactory.
 */
#include "app/framework/manager/FrameworkModules.h"

#include "app/framework/manager/ModuleRegistry.h"
#include "app/game/ui/waiting/control/WaitingControl.h"

namespace app {

void FrameworkModules::registerAll() { ModuleRegistry::add<WaitingControl>(); }

} // namespace app
