/*
 * Gives a scene its layers and then hands over to the subclass. onEnter and onExit are final, so a
 * subclass puts its work into onEnterScene and onExitScene and can rely on the layers being there.
 */
#include "app/game/scenes/BaseScene.h"

#include "app/base/UITag.h"
#include "app/framework/command/Command.h"
#include "app/game/component/DialogLayer.h"
#include "app/game/component/LoadingLayer.h"
#include "app/game/component/TopLayer.h"
#include "engine/input/KeyListener.h"
#include "engine/scene/Layer.h"

#include <memory>

namespace app {

BaseScene::BaseScene(std::string sceneName, core::Value args) : sceneName_(std::move(sceneName)), args_(std::move(args)) {
    // Uses the member, since the parameter has been moved from.
    setName(sceneName_);
    setAutoCleanupEnabled(true);
}

void BaseScene::onEnter() {
    buildCommonLayers();
    onEnterScene();
}

void BaseScene::onExit() { onExitScene(); }

void BaseScene::onKeyReleased(engine::KeyCode /*key*/) {}

bool BaseScene::isCurrentScene() const {
    return isRunning() && Command::getCurScene().scene.get() == this;
}

void BaseScene::buildCommonLayers() {
    // A main layer that is already there is kept; one is made only for a scene entered without it.
    auto main = getChildByTag(Command::mainLayerTag);
    if (!main) {
        main = engine::Layer::create();
        addChild(main, 0, Command::mainLayerTag);
    }
    struct Common {
        int tag;
        const char* name;
        engine::Node::Ptr layer;
    };
    const Common layers[] = {
        {UITag::Common::uiTag, "uiLayer", engine::Layer::create()},
        {UITag::Common::dialogTag, "DialogLayer", DialogLayer::create()},
        {UITag::Common::tipTag, "tipLayer", engine::Layer::create()},
        {UITag::Common::topTag, "TopLayer", TopLayer::create()},
        {UITag::Common::loadingTag, "LoadingLayer", LoadingLayer::create()},
    };
    for (const auto& c : layers) {
        c.layer->setName(c.name);
        main->addChild(c.layer, c.tag, c.tag);
    }
    auto keys = engine::KeyListener::create();
    // shared_from_this needs a scene already owned by a shared_ptr, so this cannot run in the
    // constructor. The weak pointer keeps the listener from holding the scene alive in a cycle,
    // and the lock stops a late key from reaching a destroyed scene.
    std::weak_ptr<engine::Node> self = shared_from_this();
    keys->onKeyReleased = [this, self](engine::KeyCode key) {
        if (self.lock()) onKeyReleased(key);
    };
    main->getChildByTag(UITag::Common::loadingTag)->addKeyListener(keys);
}

} // namespace app
