/*
 * Builds the lobby from modules on entering and takes them down on leaving.
 */
#include "app/game/scenes/LobbyScene.h"

#include "app/data/GameDataCenter.h"
#include "app/framework/command/Command.h"
#include "qz/ResLoad.h"

namespace app {

void LobbyScene::onEnterScene() { onEnterGameCallback(); }

void LobbyScene::onEnterGameCallback() {
    Command::createModule("LobbyControl");
    Command::createModule("BottomBarControl");
    Command::createModule("CollectBonusControl");
    Command::createModule("TopBarControl", true);
    const auto& user = GameDataCenter::instance().UserInfo;
    // The daily bonus also opens when there is no user data; the null test must come first,
    // because todaySign is called through the pointer.
    if (!user || !user->todaySign()) Command::createModule("DailyBonusControl");
}

void LobbyScene::onExitScene() {
    // Modules go first, so none of them is left when the resources are unloaded.
    Command::destroyModuleAll();
    qz::ResLoad::getInstance().unloadAllRes();
}

} // namespace app
