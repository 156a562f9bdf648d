#include "app/game/ui/ScreenModules.h"

#include "app/framework/manager/ModuleRegistry.h"
#include "app/game/scenes/GameScenes.h"
#include "app/game/ui/levelup/control/LevelupControl.h"
#include "app/game/ui/levelup/control/MachineUnlockControl.h"
#include "app/game/ui/levelup/view/LevelupPanel.h"
#include "app/game/ui/levelup/view/MachineUnlockPanel.h"
#include "app/game/ui/loading/control/ResLoadingControl.h"
#include "app/game/ui/loading/view/ResLoadingPanel.h"
#include "app/game/ui/lobby/view/SlotsInterfacePanel.h"
#include "app/game/ui/rateus/control/RateUsControl.h"
#include "app/game/ui/rateus/view/RateUsPanel.h"
#include "app/game/ui/setting/control/SettingControl.h"
#include "app/game/ui/setting/view/SettingPanel.h"

namespace app {

void ScreenModules::registerAll() {
    GameScenes::registerAll();
    ModuleRegistry::add<ResLoadingControl>();
    ModuleRegistry::addPanel<ResLoadingPanel>();
    // The machine control bar's view; its controls come with the machine packages.
    ModuleRegistry::addPanel<SlotsInterfacePanel>();
    ModuleRegistry::add<LevelupControl>();
    ModuleRegistry::addPanel<LevelupPanel>();
    ModuleRegistry::add<MachineUnlockControl>();
    ModuleRegistry::addPanel<MachineUnlockPanel>();
    ModuleRegistry::add<RateUsControl>();
    ModuleRegistry::addPanel<RateUsPanel>();
    ModuleRegistry::add<SettingControl>();
    ModuleRegistry::addPanel<SettingPanel>();
}

} // namespace app
