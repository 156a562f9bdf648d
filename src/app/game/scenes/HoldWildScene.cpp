/*
 * Hands MachineScene a scene name, a folder and eleven module names in a fixed order: the
 * decoration stands before HoldWildControl, while HoldShowControl and HoldWildShowControl follow
 * HoldLineControl.
 */
#include "app/game/scenes/HoldWildScene.h"

namespace app {

HoldWildScene::HoldWildScene(core::Value args)
    : MachineScene("HoldWildScene", kFolder,
                   {
                       "HoldBackgroundControl",
                       "HoldWildDecorationControl",
                       "HoldSpeedUpControl",
                       "HoldWildControl",
                       "HoldWildUnderShowControl",
                       "HoldShadeControl",
                       "HoldLineControl",
                       "HoldShowControl",
                       "HoldWildShowControl",
                       "TopBarControl",
                       "HoldSlotsInterfaceControl",
                   },
                   std::move(args)) {}

} // namespace app
