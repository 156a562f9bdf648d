#pragma once
// DropWildScene: machine 3, package folder "candy_kingdom".

#include "app/game/scenes/MachineScene.h"

namespace app {

class DropWildScene : public MachineScene {
public:
    static constexpr const char* kFolder = "candy_kingdom";
    explicit DropWildScene(core::Value args = {});
};

} // namespace app
