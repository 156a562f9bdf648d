#pragma once
// A scene as the game builds one: the main layer under the scene switch's
// tag holding the common layers (ui, dialog, tip, top, loading), so modules,
// the waiting lock, dialogs and tips have their places.

#include "app/base/UITag.h"
#include "app/framework/command/Command.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <memory>
#include <string>

namespace testsupport {

inline void addCommonLayers(engine::Node& main) {
    for (int tag : {app::UITag::Common::uiTag, app::UITag::dialogTag, app::UITag::tipTag, app::UITag::topTag,
                    app::UITag::loadingTag}) {
        main.addChild(engine::Layer::create(), tag, tag);
    }
}

inline std::shared_ptr<engine::Scene> makeGameScene(bool commonLayers = true) {
    auto scene = engine::Scene::create();
    auto main = engine::Layer::create();
    scene->addChild(main, 0, app::Command::mainLayerTag);
    if (commonLayers) addCommonLayers(*main);
    return scene;
}

// A game scene made the running one and the framework's current scene.
inline std::shared_ptr<engine::Scene> runGameScene(const std::string& name) {
    auto scene = makeGameScene();
    engine::Director::getInstance().runWithScene(scene);
    app::Command::setCurScene(scene, name);
    return scene;
}

} // namespace testsupport
