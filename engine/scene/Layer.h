#pragma once
// Layer: a full-screen grouping node. Its content size is the win size and
// its position places its lower-left corner (it ignores its anchor for
// positioning; rotation and scale still pivot around the centre).

#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node {
public:
    Layer();
    static std::shared_ptr<Layer> create();

    std::string kindName() const override { return "Layer"; }
};

}  // namespace engine
