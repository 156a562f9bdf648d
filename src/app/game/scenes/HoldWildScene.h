#pragma once
// HoldWildScene: machine 2, package folder "queen_of_esert".

#include "app/game/scenes/MachineScene.h"

namespace app {

class HoldWildScene : public MachineScene {
public:
    static constexpr const char* kFolder = "queen_of_esert";
    explicit HoldWildScene(core::Value args = {});
};

} // namespace app
