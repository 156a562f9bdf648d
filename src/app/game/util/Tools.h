#pragma once
// Small shared steps of the screens.

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

#include <functional>
#include <memory>

namespace app {

class Tools {
public:
    // Calls `func` `time` seconds from now as an action of `node`, so the
    // step dies with the node: removing the node (or stopping its actions)
    // before the time is up means `func` never runs. Returns the step's
    // action; without a node it is only built, and nothing is ever called.
    static engine::ActionPtr runFunWithDelay(const std::shared_ptr<engine::Node>& node, std::function<void()> func,
                                             double time);
};

} // namespace app
