/*
 * Evaluates a cubic Bezier curve as four weighted points and places the node on it, beginning at
 * the position read at the start.
 */
#include "engine/action/BezierTo.h"

#include "engine/scene/Node.h"

namespace engine {

Vec2 BezierTo::point(const Vec2& p0, const Vec2& c1, const Vec2& c2, const Vec2& p3, double t) {
    if (t >= 1.0) return p3;
    const double u = 1.0 - t;
    // The four weights sum to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
    const double a = u * u * u;
    const double b = 3 * u * u * t;
    const double c = 3 * u * t * t;
    const double d = t * t * t;
    return {a * p0.x + b * c1.x + c * c2.x + d * p3.x, a * p0.y + b * c1.y + c * c2.y + d * p3.y};
}

void BezierTo::startWithTarget(Node& node) {
    IntervalAction::startWithTarget(node);
    start_ = node.getPosition();
}

void BezierTo::update(double t) {
    if (Node* node = target()) node->setPosition(point(start_, c1_, c2_, end_, t));
}

}  // namespace engine
