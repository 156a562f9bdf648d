#include "app/game/scenes/MachineScene.h"

#include "app/base/Debug.h"
#include "app/framework/command/Command.h"
#include "app/game/ResourceManager.h"
#include "app/game/slots/PackageRegistry.h"
#include "app/game/slots/SlotsManager.h"
#include "qz/ResLoad.h"

#include <memory>

namespace app {

MachineScene::MachineScene(std::string sceneName, std::string folder, std::vector<std::string> modules,
                           core::Value args)
    : BaseScene(std::move(sceneName), args), folder_(std::move(folder)), modules_(std::move(modules)),
      isResLoading_(args.get("isResLoading").truthy()) {}

void MachineScene::onEnterScene() {
    ResourceManager::addGameSearchPath(folder_);
    PackageRegistry::activate(folder_);
    if (!isResLoading_) {
        onEnterGameCallback();
        return;
    }
    core::Value data = ResourceManager::loadResourceData();
    if (!data.isRecord()) {
        // Without its list the machine still starts; what the package lacks
        // fails module by module, as a missing control does.
        data = core::Value::record({{"aniList", core::Value::list()}, {"audioList", core::Value::list()}});
    }
    std::weak_ptr<engine::Node> weak = shared_from_this();
    core::Value callback = core::Value::callback([weak](const core::Value&) -> core::Value {
        if (auto self = std::static_pointer_cast<MachineScene>(weak.lock())) self->onEnterGameCallback();
        return {};
    });
    Command::createModule("ResLoadingControl", core::Value::record({{"data", data}, {"callback", callback}}));
}

void MachineScene::onEnterGameCallback() {
    if (!isCurrentScene()) {
        Debug::log("%s: the machine's modules are not created: the scene has ended", getSceneName());
        return;
    }
    for (const auto& name : modules_) {
        if (name == "TopBarControl") {
            Command::createModule(name, false);
        } else {
            Command::createModule(name);
        }
    }
}

void MachineScene::onExitScene() {
    Command::destroyModuleAll();
    // The package should have stopped its reels with its modules; whatever
    // it left, no reel work, listener or pending end of spin outlives the
    // machine.
    SlotsManager::finish();
    SlotsManager::destroySlots();
    if (isResLoading_) qz::ResLoad::getInstance().unloadAllRes();
    PackageRegistry::deactivate(folder_);
    ResourceManager::removeGameSearchPath(folder_);
}

} // namespace app
