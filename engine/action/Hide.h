#pragma once
// Hide: makes the node invisible.

#include "engine/action/InstantAction.h"
#include "engine/scene/Node.h"

namespace engine {

class Hide : public InstantAction {
public:
    static std::shared_ptr<Hide> create() { return std::make_shared<Hide>(); }

protected:
    void execute(Node& target) override { target.setVisible(false); }
};

}  // namespace engine
