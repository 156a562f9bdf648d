/*
 * Restarts one inner action whenever it finishes, within a bounded number of passes per frame.
 */
#include "engine/action/RepeatForever.h"

#include "engine/scene/Node.h"

namespace engine {

void RepeatForever::startWithTarget(Node& node) {
    Action::startWithTarget(node);
    if (inner_) inner_->startWithTarget(node);
}

double RepeatForever::step(double dt) {
    if (isDone() || isCancelled()) return dt;
    if (!inner_) {
        setDone();
        return dt;
    }
    const ActionPtr inner = inner_;
    // Bounded: a very short pass against a long frame must not spin.
    for (int pass = 0; pass < 1000; ++pass) {
        const double left = inner->step(dt);
        if (isCancelled() || !inner->isDone()) return 0.0;
        Node* node = target();
        if (!node) return 0.0;
        inner->startWithTarget(*node);
        // An inner action of 0.1 with dt 0.25 runs two passes and puts 0.05 into a third. Without
        // the duration test, an instant action would use up all 1000 passes each frame.
        if (!(inner->getDuration() > 0.0) || left <= 0.0) return 0.0;
        dt = left;
    }
    return 0.0;
}

void RepeatForever::stop() {
    if (inner_) inner_->cancel();
}

}  // namespace engine
