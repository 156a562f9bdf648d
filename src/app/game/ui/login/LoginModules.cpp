#include "app/game/ui/login/LoginModules.h"

#include "app/game/ui/login/control/AnimationTestControl.h"
#include "app/game/ui/login/control/LoginControl.h"

namespace app {

void LoginModules::registerControls() {
    LoginControl::registerControl();
    AnimationTestControl::registerControl();
}

} // namespace app
