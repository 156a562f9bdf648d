#pragma once
// StepWildScene: machine 4, package folder "wild_west".

#include "app/game/scenes/MachineScene.h"

namespace app {

class StepWildScene : public MachineScene {
public:
    static constexpr const char* kFolder = "wild_west";
    explicit StepWildScene(core::Value args = {});
};

} // namespace app
