#include "app/game/scenes/BaseScene.h"

#include "app/base/UITag.h"
#include "app/framework/command/Command.h"
#include "engine/input/KeyListener.h"
#include "engine/scene/Layer.h"

#include <memory>

namespace app {

BaseScene::BaseScene(std::string sceneName, core::Value args) : sceneName_(std::move(sceneName)), args_(std::move(args)) {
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
    auto main = getChildByTag(Command::mainLayerTag);
    if (!main) {
        main = engine::Layer::create();
        addChild(main, 0, Command::mainLayerTag);
    }
    struct Common {
        int tag;
        const char* name;
    };
    static constexpr Common layers[] = {
        {UITag::Common::uiTag, "uiLayer"},      {UITag::Common::dialogTag, "DialogLayer"},
        {UITag::Common::tipTag, "tipLayer"},    {UITag::Common::topTag, "TopLayer"},
        {UITag::Common::loadingTag, "LoadingLayer"},
    };
    for (const auto& c : layers) {
        auto layer = engine::Layer::create();
        layer->setName(c.name);
        main->addChild(layer, c.tag, c.tag);
    }
    auto keys = engine::KeyListener::create();
    std::weak_ptr<engine::Node> self = shared_from_this();
    keys->onKeyReleased = [this, self](engine::KeyCode key) {
        if (self.lock()) onKeyReleased(key);
    };
    main->getChildByTag(UITag::Common::loadingTag)->addKeyListener(keys);
}

} // namespace app
