#pragma once
// MagicWildScene: machine 1, package folder "magic_wild".

#include "app/game/scenes/MachineScene.h"

namespace app {

class MagicWildScene : public MachineScene {
public:
    static constexpr const char* kFolder = "magic_wild";
    explicit MagicWildScene(core::Value args = {});
};

} // namespace app
