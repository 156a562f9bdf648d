#include "engine/scene/Scene.h"

#include "engine/asset/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

Scene::Scene() {
    setContentSize(Director::getInstance().getWinSize());
    setAnchorPoint({0.5, 0.5});
    setIgnoreAnchorPointForPosition(true);
}

std::shared_ptr<Scene> Scene::create() { return std::make_shared<Scene>(); }

void Scene::releaseAutoCleanupImages() {
    if (!autoCleanup_) return;
    auto& cache = TextureCache::instance();
    for (const auto& name : autoCleanupImages_) cache.removeTextureForKey(name);
}

}  // namespace engine
