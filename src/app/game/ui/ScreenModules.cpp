#include "app/game/ui/ScreenModules.h"

#include "app/framework/manager/ModuleRegistry.h"
#include "app/game/scenes/GameScenes.h"
#include "app/game/ui/loading/control/ResLoadingControl.h"
#include "app/game/ui/loading/view/ResLoadingPanel.h"
#include "app/game/ui/lobby/control/BottomBarControl.h"
#include "app/game/ui/lobby/control/LobbyControl.h"
#include "app/game/ui/lobby/control/TopBarControl.h"
#include "app/game/ui/lobby/view/BottomBarPanel.h"
#include "app/game/ui/lobby/view/LobbyContentPanel.h"
#include "app/game/ui/lobby/view/NewGameNode.h"
#include "app/game/ui/lobby/view/SlotsInterfacePanel.h"
#include "app/game/ui/lobby/view/TopBarPanel.h"
#include "app/game/ui/lobby_cell/view/MachineCellNode.h"
#include "app/game/ui/lobby_cell/view/NewGameCellNode.h"

namespace app {

void ScreenModules::registerAll() {
    GameScenes::registerAll();
    ModuleRegistry::add<ResLoadingControl>();
    ModuleRegistry::addPanel<ResLoadingPanel>();
    ModuleRegistry::add<TopBarControl>();
    ModuleRegistry::addPanel<TopBarPanel>();
    ModuleRegistry::add<BottomBarControl>();
    ModuleRegistry::addPanel<BottomBarPanel>();
    ModuleRegistry::add<LobbyControl>();
    ModuleRegistry::addPanel<LobbyContentPanel>();
    ModuleRegistry::addPanel<NewGameNode>();
    ModuleRegistry::addPanel<MachineCellNode>();
    ModuleRegistry::addPanel<NewGameCellNode>();
    // The machine control bar's view; its controls come with the machine packages.
    ModuleRegistry::addPanel<SlotsInterfacePanel>();
}

} // namespace app
