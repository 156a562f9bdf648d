/*
 * Steps all unfinished parts with the same dt and ends when none is still running.
 */
#include "engine/action/Spawn.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

Spawn::Spawn(std::vector<ActionPtr> actions) : actions_(std::move(actions)) { std::erase(actions_, nullptr); }

double Spawn::getDuration() const {
    double longest = 0.0;
    for (const auto& a : actions_) {
        const double d = a->getDuration();
        if (d < 0.0) return -1.0;
        longest = std::max(longest, d);
    }
    return longest;
}

void Spawn::startWithTarget(Node& node) {
    Action::startWithTarget(node);
    for (const auto& a : actions_) a->startWithTarget(node);
}

double Spawn::step(double dt) {
    if (isDone() || isCancelled()) return dt;
    double left = dt;
    bool running = false;
    const auto parts = actions_;  // held: a step may stop us
    for (const auto& a : parts) {
        if (a->isDone()) continue;
        // The smallest leftover belongs to the part that ended last: parts of 0.3 and 0.5 with dt
        // 0.6 leave 0.3 and 0.1, so 0.1 is returned. Parts finished in earlier frames are skipped
        // and do not affect it.
        left = std::min(left, a->step(dt));
        // Leaves the loop at once, so that no further part runs after a cancel.
        if (isCancelled()) return 0.0;
        if (!a->isDone()) running = true;
    }
    if (running) return 0.0;
    setDone();
    return left;
}

void Spawn::stop() {
    for (const auto& a : actions_) a->cancel();
}

}  // namespace engine
