/*
 * Hands MachineScene a scene name, a folder and six module names; with no background in the list,
 * FloatWildControl comes first, ahead of its decoration.
 */
#include "app/game/scenes/FloatWildScene.h"

namespace app {

FloatWildScene::FloatWildScene(core::Value args)
    : MachineScene("FloatWildScene", kFolder,
                   {
                       "FloatWildControl",
                       "FloatWildDecorationControl",
                       "FloatWildShowControl",
                       "FloatLineControl",
                       "TopBarControl",
                       "FloatSlotsInterfaceControl",
                   },
                   std::move(args)) {}

} // namespace app
