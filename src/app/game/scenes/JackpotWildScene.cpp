/*
 * Hands MachineScene a scene name, a folder and nine module names; unlike in HoldWildScene, the
 * decoration follows the wild module and the line module comes after both show modules.
 */
#include "app/game/scenes/JackpotWildScene.h"

namespace app {

JackpotWildScene::JackpotWildScene(core::Value args)
    : MachineScene("JackpotWildScene", kFolder,
                   {
                       "JackpotBackgroundControl",
                       "JackpotWildControl",
                       "JackpotDecorationControl",
                       "JackpotSpeedUpControl",
                       "JackpotShowControl",
                       "JackpotWildShowControl",
                       "JackpotLineControl",
                       "TopBarControl",
                       "JackpotSlotsInterfaceControl",
                   },
                   std::move(args)) {}

} // namespace app
