#pragma once
// RemoveSelf: removes the node from its parent with clean-up, which also
// stops the node's other actions (including a Sequence holding this one).

#include "engine/action/InstantAction.h"
#include "engine/scene/Node.h"

namespace engine {

class RemoveSelf : public InstantAction {
public:
    static std::shared_ptr<RemoveSelf> create() { return std::make_shared<RemoveSelf>(); }

protected:
    void execute(Node& target) override { target.removeFromParent(true); }
};

}  // namespace engine
