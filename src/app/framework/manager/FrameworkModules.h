#pragma once
// The module framework's own modules (the waiting lock).

namespace app {

class FrameworkModules {
public:
    static void registerAll();
};

} // namespace app
