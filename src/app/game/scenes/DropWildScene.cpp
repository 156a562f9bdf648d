/*
 * Supplies MachineScene with the scene name, the package folder and seven module names, from the
 * background to the slots interface; it adds no behaviour of its own.
 */
#include "app/game/scenes/DropWildScene.h"

namespace app {

DropWildScene::DropWildScene(core::Value args)
    : MachineScene("DropWildScene", kFolder,
                   {
                       "DropBackgroundControl",
                       "DropWildDecorationControl",
                       "DropWildControl",
                       "DropLineControl",
                       "DropWildShowControl",
                       "TopBarControl",
                       "DropSlotsInterfaceControl",
                   },
                   std::move(args)) {}

} // namespace app
