/*
 * Walks index_ through a list of actions, passing each one the time its predecessor left over.
 */
#include "engine/action/Sequence.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

Sequence::Sequence(std::vector<ActionPtr> actions) : actions_(std::move(actions)) {
    std::erase(actions_, nullptr);
}

double Sequence::getDuration() const {
    double total = 0.0;
    for (const auto& a : actions_) {
        const double d = a->getDuration();
        if (d < 0.0) return -1.0;
        total += d;
    }
    return total;
}

void Sequence::startWithTarget(Node& node) {
    Action::startWithTarget(node);
    index_ = 0;
    if (!actions_.empty()) actions_.front()->startWithTarget(node);
}

double Sequence::step(double dt) {
    if (isDone() || isCancelled()) return dt;
    // Parts of 0.5 and 1.0 with dt 0.7: the first returns 0.2, which the second receives in the
    // same call. An empty list skips the loop and finishes with dt unused.
    while (index_ < actions_.size()) {
        const ActionPtr current = actions_[index_];  // held: the step may stop us
        const double left = current->step(dt);
        // Tested before isDone(): a part that got this sequence cancelled must not lead to the
        // next one starting.
        if (isCancelled()) return 0.0;
        if (!current->isDone()) return 0.0;
        dt = left;
        if (++index_ < actions_.size()) {
            Node* node = target();
            if (!node) return dt;
            actions_[index_]->startWithTarget(*node);
        }
    }
    setDone();
    return dt;
}

void Sequence::stop() {
    // Only the current part can be running; later ones have not been started in this run.
    if (index_ < actions_.size()) actions_[index_]->cancel();
}

}  // namespace engine
