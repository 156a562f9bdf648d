#pragma once
// LayerColor: a layer filled with one colour at its opacity (popup dimming,
// full-screen backdrops). The fill covers its content size.

#include "engine/scene/Layer.h"

namespace engine {

class LayerColor : public Layer {
public:
    LayerColor() = default;
    // The win size when no size is given.
    static std::shared_ptr<LayerColor> create(const Color3& color, std::uint8_t opacity);
    static std::shared_ptr<LayerColor> create(const Color3& color, std::uint8_t opacity, const Size& size);

    std::string kindName() const override { return "LayerColor"; }
    std::string describeDetail() const override;
};

}  // namespace engine
