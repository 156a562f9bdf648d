/*
 * Registers the login, animation preview and bad-network screens with ModuleRegistry.
 */
#include "app/game/ui/login/LoginModules.h"

#include "app/framework/manager/ModuleRegistry.h"
#include "app/game/ui/badnetwork/control/BadNetworkControl.h"
#include "app/game/ui/badnetwork/view/BadNetworkPanel.h"
#include "app/game/ui/login/control/AnimationTestControl.h"
#include "app/game/ui/login/control/LoginControl.h"
#include "app/game/ui/login/view/AnimationTestPanel.h"
#include "app/game/ui/login/view/LoginPanel.h"

namespace app {

// Controls go in through add and their views through addPanel, so another screen of this kind
// takes a pair of calls here.
void LoginModules::registerAll() {
    ModuleRegistry::add<LoginControl>();
    ModuleRegistry::addPanel<LoginPanel>();
    ModuleRegistry::add<AnimationTestControl>();
    ModuleRegistry::addPanel<AnimationTestPanel>();
    ModuleRegistry::add<BadNetworkControl>();
    ModuleRegistry::addPanel<BadNetworkPanel>();
}

} // namespace app
