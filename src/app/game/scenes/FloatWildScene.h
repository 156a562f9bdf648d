#pragma once
// FloatWildScene: machine 6, package folder "fortune_of_gods".
// It creates no background module.


#include "app/game/scenes/MachineScene.h"

namespace app {

class FloatWildScene : public MachineScene {
public:
    static constexpr const char* kFolder = "fortune_of_gods";
    explicit FloatWildScene(core::Value args = {});
};

} // namespace app
