#pragma once
// FadeOut: fades the node to fully transparent (0) from its current opacity.

#include "engine/action/FadeTo.h"

namespace engine {

class FadeOut : public FadeTo {
public:
    explicit FadeOut(double duration) : FadeTo(duration, 0) {}
    static std::shared_ptr<FadeOut> create(double duration) { return std::make_shared<FadeOut>(duration); }
};

}  // namespace engine
