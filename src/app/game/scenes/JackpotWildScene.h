#pragma once
// JackpotWildScene: machine 5, package folder "under_the_ocean".

#include "app/game/scenes/MachineScene.h"

namespace app {

class JackpotWildScene : public MachineScene {
public:
    static constexpr const char* kFolder = "under_the_ocean";
    explicit JackpotWildScene(core::Value args = {});
};

} // namespace app
