/*
 * Scales the time given to an inner action, and scales its leftover back.
 */
#include "engine/action/Speed.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

void Speed::setSpeed(double speed) { speed_ = std::isfinite(speed) && speed > 0.0 ? speed : 0.0; }

double Speed::getDuration() const {
    if (!inner_) return 0.0;
    const double d = inner_->getDuration();
    // A factor of 0 would never finish a timed action, so it counts as endless; this also avoids
    // dividing by 0.
    if (d < 0.0 || speed_ == 0.0) return -1.0;
    return d / speed_;
}

void Speed::startWithTarget(Node& node) {
    Action::startWithTarget(node);
    if (inner_) inner_->startWithTarget(node);
}

double Speed::step(double dt) {
    if (isDone() || isCancelled()) return dt;
    if (!inner_) {
        setDone();
        return dt;
    }
    const ActionPtr inner = inner_;
    const double left = inner->step(dt * speed_);
    if (isCancelled() || !inner->isDone()) return 0.0;
    setDone();
    // At factor 2, 0.06 of inner leftover is 0.03 of real time. The factor can be 0 here when an
    // instant action finishes on a step of 0.
    return speed_ > 0.0 ? left / speed_ : 0.0;
}

void Speed::stop() {
    if (inner_) inner_->cancel();
}

}  // namespace engine
