#pragma once
// The gold label every coin flight lands on: the top bar's, as the top bar
// of the scene in play last published it. Held weakly, so a label that has
// gone with its scene is never flown to; until the next top bar publishes
// its own, get() gives none and the flight has no target.

#include "engine/scene/Node.h"

#include <memory>

namespace app {

class GoldLabel {
public:
    static void set(const std::shared_ptr<engine::Node>& label);
    static std::shared_ptr<engine::Node> get();
};

} // namespace app
