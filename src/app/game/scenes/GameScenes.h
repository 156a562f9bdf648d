#pragma once
// The game's eight scenes, made known to the scene switch by name.

namespace app {

class GameScenes {
public:
    static void registerAll();
};

} // namespace app
