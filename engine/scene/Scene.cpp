#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

Scene::Scene() {
    setContentSize(Director::getInstance().getWinSize());
    setAnchorPoint({0.5, 0.5});
    setIgnoreAnchorPointForPosition(true);
}

std::shared_ptr<Scene> Scene::create() { return std::make_shared<Scene>(); }

}  // namespace engine
