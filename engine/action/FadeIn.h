#pragma once
// FadeIn: fades the node to fully opaque (255) from its current opacity.

#include "engine/action/FadeTo.h"

namespace engine {

class FadeIn : public FadeTo {
public:
    explicit FadeIn(double duration) : FadeTo(duration, 255) {}
    static std::shared_ptr<FadeIn> create(double duration) { return std::make_shared<FadeIn>(duration); }
};

}  // namespace engine
