/*
 * Builds colour layers through two factories, the sized one setting a content size on what the
 * other returns, and formats the node's own colour for tree dumps.
 */
#include "engine/scene/LayerColor.h"

#include <string>

namespace engine {

std::shared_ptr<LayerColor> LayerColor::create(const Color3& color, std::uint8_t opacity) {
    auto layer = std::make_shared<LayerColor>();
    layer->setColor(color);
    layer->setOpacity(opacity);
    return layer;
}

std::shared_ptr<LayerColor> LayerColor::create(const Color3& color, std::uint8_t opacity, const Size& size) {
    auto layer = create(color, opacity);
    layer->setContentSize(size);
    return layer;
}

std::string LayerColor::describeDetail() const {
    const auto& c = getColor();
    // The 8-bit channels are promoted to int, so they print as numbers: color=255,0,10.
    return "color=" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

}  // namespace engine
