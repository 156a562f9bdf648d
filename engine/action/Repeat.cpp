/*
 * Drives one inner action through a counted number of passes, feeding each the time the last one
 * left over.
 */
#include "engine/action/Repeat.h"

#include "engine/scene/Node.h"

namespace engine {

double Repeat::getDuration() const {
    if (!inner_) return 0.0;
    const double d = inner_->getDuration();
    return d < 0.0 ? -1.0 : d * times_;
}

void Repeat::startWithTarget(Node& node) {
    Action::startWithTarget(node);
    count_ = 0;
    // With zero times the inner action is not started; step() then finishes at once with dt
    // unused.
    if (inner_ && times_ > 0) inner_->startWithTarget(node);
}

double Repeat::step(double dt) {
    if (isDone() || isCancelled()) return dt;
    if (!inner_ || count_ >= times_) {
        setDone();
        return dt;
    }
    const ActionPtr inner = inner_;
    for (int pass = 0; pass < 10000; ++pass) {
        const double left = inner->step(dt);
        // Tested before counting, so a pass that cancelled this action is neither counted nor
        // restarted.
        if (isCancelled()) return 0.0;
        if (!inner->isDone()) return 0.0;
        if (++count_ >= times_) {
            setDone();
            return left;
        }
        Node* node = target();
        if (!node) return left;
        inner->startWithTarget(*node);
        // A timed pass that ended exactly on the frame boundary continues next frame.
        if (left <= 0.0 && inner->getDuration() > 0.0) return 0.0;
        dt = left;
    }
    // Pass limit reached: the inner action is already restarted and count_ is kept, so the next
    // step carries on from here.
    return 0.0;
}

void Repeat::stop() {
    if (inner_) inner_->cancel();
}

}  // namespace engine
