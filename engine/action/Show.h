#pragma once
// Show: makes the node visible.

#include "engine/action/InstantAction.h"
#include "engine/scene/Node.h"

namespace engine {

class Show : public InstantAction {
public:
    static std::shared_ptr<Show> create() { return std::make_shared<Show>(); }

protected:
    void execute(Node& target) override { target.setVisible(true); }
};

}  // namespace engine
