/*
 * Turns frame times into progress for update() and hands back the time beyond the end.
 */
#include "engine/action/IntervalAction.h"

#include <algorithm>
#include <cmath>

namespace engine {

IntervalAction::IntervalAction(double duration)
    : duration_(std::isfinite(duration) && duration > 0.0 ? duration : 0.0) {}

void IntervalAction::startWithTarget(Node& target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0;
}

double IntervalAction::step(double dt) {
    if (isDone() || isCancelled()) return dt;
    if (!target()) return dt;
    elapsed_ += dt;
    // The tolerance absorbs rounding in the sum: 1e-9 for durations up to 1, 1e-8 for a duration
    // of 10.
    if (elapsed_ >= duration_ - 1e-9 * std::max(1.0, duration_)) {
        update(1.0);
        setDone();
        // 1.05 elapsed of 1.0 returns 0.05 for the next action; ending just short returns 0.
        return std::max(0.0, elapsed_ - duration_);
    }
    update(elapsed_ / duration_);
    return 0.0;
}

}  // namespace engine
