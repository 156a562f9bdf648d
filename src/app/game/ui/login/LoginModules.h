#pragma once
// The login screen's control classes, made known to the control factory
// under their paths (the module names are registered with the others).

namespace app {

class LoginModules {
public:
    static void registerControls();
};

} // namespace app
