#pragma once
// A layer every scene puts under its main layer; it has nothing of its own.

#include "engine/scene/Layer.h"

namespace app {

class LoadingLayer : public engine::Layer {
public:
    LoadingLayer() = default;
    static std::shared_ptr<LoadingLayer> create() { return std::make_shared<LoadingLayer>(); }
    std::string kindName() const override { return "LoadingLayer"; }
};

} // namespace app
