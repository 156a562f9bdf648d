#pragma once
// Delay: waits; with CallFunc in a Sequence, a delayed step.

#include "engine/action/IntervalAction.h"

namespace engine {

class Delay : public IntervalAction {
public:
    explicit Delay(double duration) : IntervalAction(duration) {}
    static std::shared_ptr<Delay> create(double duration) { return std::make_shared<Delay>(duration); }

    void update(double) override {}
};

}  // namespace engine
