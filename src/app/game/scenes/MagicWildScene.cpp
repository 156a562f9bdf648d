/*
 * Supplies MachineScene with this machine's scene name, package folder and module list; entry and
 * exit run entirely in the base class.
 */
#include "app/game/scenes/MagicWildScene.h"

namespace app {

// MachineScene compares names as strings, so "TopBarControl" must stay spelled this way to get its
// false argument.
MagicWildScene::MagicWildScene(core::Value args)
    : MachineScene("MagicWildScene", kFolder,
                   {
                       "MagicBackgroundControl",
                       "MagicWildControl",
                       "MagicDecorationControl",
                       "MagicSpeedUpControl",
                       "MagicShadeControl",
                       "MagicShowControl",
                       "MagicWildShowControl",
                       "MagicLineControl",
                       "TopBarControl",
                       "MagicSlotsInterfaceControl",
                   },
                   std::move(args)) {}

} // namespace app
