#pragma once
// The screens' modules and panels and the game's scenes, registered by the
// start-up once the lower layers have registered theirs. Each screen adds
// its control (and panel) here; see ModuleRegistry.

namespace app {

class ScreenModules {
public:
    static void registerAll();
};

} // namespace app
