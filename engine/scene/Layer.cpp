/*
 * The constructor reads the win size once, so set the Director's design and frame sizes before
 * creating a layer.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace engine {

Layer::Layer() {
    setContentSize(Director::getInstance().getWinSize());
    setAnchorPoint({0.5, 0.5});
    setIgnoreAnchorPointForPosition(true);
}

std::shared_ptr<Layer> Layer::create() { return std::make_shared<Layer>(); }

}  // namespace engine
