#pragma once
// The scene switches a test caused: each of the game's scene names is
// registered with a plain scene that records its name when it is built and
// gets the game's common layers when it enters, so the switch runs as it
// does in the game (modules, the lock and dialogs still have their layers)
// without the screens behind it.

#include "app/game/GameManager.h"
#include "support/GameScene.h"
#include "engine/scene/Scene.h"

#include <string>
#include <vector>

namespace testsupport {

class SceneLog {
    class LoggedScene : public engine::Scene {
    public:
        void onEnter() override {
            engine::Scene::onEnter();
            auto main = getChildByTag(app::Command::mainLayerTag);
            if (!main || main->getChildByTag(app::UITag::Common::uiTag)) return;
            addCommonLayers(*main);
        }
    };

public:
    SceneLog() {
        for (const char* name : {"LoginScene", "LobbyScene", "MagicWildScene", "HoldWildScene", "DropWildScene",
                                 "StepWildScene", "JackpotWildScene", "FloatWildScene"}) {
            app::GameManager::registerScene(name, [this, name](const core::Value& args) {
                scenes.emplace_back(name);
                sceneArgs.push_back(args);
                return std::static_pointer_cast<engine::Scene>(std::make_shared<LoggedScene>());
            });
        }
    }
    ~SceneLog() { app::GameManager::reset(); }
    SceneLog(const SceneLog&) = delete;
    SceneLog& operator=(const SceneLog&) = delete;

    std::vector<std::string> scenes;
    std::vector<core::Value> sceneArgs;
};

} // namespace testsupport
