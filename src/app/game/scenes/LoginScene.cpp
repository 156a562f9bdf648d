/*
 * Opens the login module on entry; on exit closes every module before unloading the native
 * loader's resources.
 */
#include "app/game/scenes/LoginScene.h"

#include "app/framework/command/Command.h"
#include "qz/ResLoad.h"

namespace app {

void LoginScene::onEnterScene() { Command::createModule("LoginControl"); }

void LoginScene::onExitScene() {
    Command::destroyModuleAll();
    qz::ResLoad::getInstance().unloadAllRes();
}

} // namespace app
