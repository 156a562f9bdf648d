/*
 * Configures MachineScene for this machine through constructor arguments alone, adding no
 * behaviour of its own.
 */
#include "app/game/scenes/StepWildScene.h"

namespace app {

// The order here is the order of creation, so the interface control comes last, after the top bar.
StepWildScene::StepWildScene(core::Value args)
    : MachineScene("StepWildScene", kFolder,
                   {
                       "StepBackgroundControl",
                       "StepDecorationControl",
                       "StepSpeedUpControl",
                       "StepWildControl",
                       "StepShowControl",
                       "StepWildShowControl",
                       "StepLineControl",
                       "TopBarControl",
                       "StepSlotsInterfaceControl",
                   },
                   std::move(args)) {}

} // namespace app
