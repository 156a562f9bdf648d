#pragma once
// The login and bad-network screens' modules and panels.

namespace app {

class LoginModules {
public:
    static void registerAll();
};

} // namespace app
