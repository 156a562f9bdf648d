#pragma once
// A layer every scene puts under its main layer; it has nothing of its own.

#include "engine/scene/Layer.h"

namespace app {

class DialogLayer : public engine::Layer {
public:
    DialogLayer() = default;
    static std::shared_ptr<DialogLayer> create() { return std::make_shared<DialogLayer>(); }
    std::string kindName() const override { return "DialogLayer"; }
};

} // namespace app
