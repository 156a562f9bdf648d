/*
 * Interpolates between the opacity read at each start and a fixed goal.
 */
#include "engine/action/FadeTo.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

void FadeTo::startWithTarget(Node& node) {
    IntervalAction::startWithTarget(node);
    from_ = node.getOpacity();
}

void FadeTo::update(double t) {
    Node* node = target();
    if (!node) return;
    if (t >= 1.0) {
        node->setOpacity(to_);
        return;
    }
    // Rounds to nearest: 255 to 0 at t 0.5 is 127.5, so 128. The clamp matters when an easing dips
    // below 0.
    const double v = std::lround(from_ + (static_cast<double>(to_) - from_) * t);
    node->setOpacity(static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0)));
}

}  // namespace engine
