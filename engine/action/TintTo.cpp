/*
 * Interpolates the three colour channels separately from the colour read at each start.
 */
#include "engine/action/TintTo.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Rounds to nearest: 10 to 20 at t 0.25 is 12.5, so 13. The clamp keeps the result in byte range
// when an easing takes t below 0.
std::uint8_t mix(std::uint8_t a, std::uint8_t b, double t) {
    const double v = std::lround(a + (static_cast<double>(b) - a) * t);
    return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0));
}
}  // namespace

void TintTo::startWithTarget(Node& node) {
    IntervalAction::startWithTarget(node);
    from_ = node.getColor();
}

void TintTo::update(double t) {
    Node* node = target();
    if (!node) return;
    if (t >= 1.0) {
        node->setColor(to_);
        return;
    }
    node->setColor({mix(from_.r, to_.r, t), mix(from_.g, to_.g, t), mix(from_.b, to_.b, t)});
}

}  // namespace engine
