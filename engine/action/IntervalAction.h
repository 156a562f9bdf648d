#pragma once
// IntervalAction: an action that runs for a fixed time and maps its progress
// t in [0, 1] onto the node through update(t).
//
// Elapsed time is the sum of the steps; the action is finished once it comes
// within a few ulps of the duration (sixty steps of 1/60 finish a 1 s action
// on the 60th step), and the last update is always update(1.0) exactly, so end
// values are exact. A duration of 0 (or less) finishes on its first step.

#include "engine/action/Action.h"

namespace engine {

class IntervalAction : public Action {
public:
    double getDuration() const override { return duration_; }
    double getElapsed() const { return elapsed_; }

    void startWithTarget(Node& target) override;
    double step(double dt) override;
    // Applies progress t to the target; t is 0..1 (easings may overshoot).
    virtual void update(double t) = 0;

protected:
    explicit IntervalAction(double duration);

private:
    double duration_;
    double elapsed_ = 0.0;
};

}  // namespace engine
