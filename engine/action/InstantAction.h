#pragma once
// InstantAction: an action that does one thing and is finished at once; it
// uses no time, so a Sequence goes straight on to the next action.

#include "engine/action/Action.h"

namespace engine {

class InstantAction : public Action {
public:
    double getDuration() const override { return 0.0; }
    double step(double dt) override;

protected:
    InstantAction() = default;
    // Does the thing, with the target alive.
    virtual void execute(Node& target) = 0;
};

}  // namespace engine
