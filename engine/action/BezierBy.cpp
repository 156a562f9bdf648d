/*
 * Moves a node along a cubic curve that is computed from a zero origin and added to the position
 * read at the start.
 */
#include "engine/action/BezierBy.h"

#include "engine/action/BezierTo.h"
#include "engine/scene/Node.h"

namespace engine {

void BezierBy::startWithTarget(Node& node) {
    IntervalAction::startWithTarget(node);
    start_ = node.getPosition();
}

void BezierBy::update(double t) {
    Node* node = target();
    if (!node) return;
    if (t >= 1.0) {
        node->setPosition(start_ + end_);
        return;
    }
    node->setPosition(start_ + BezierTo::point({0, 0}, c1_, c2_, end_, t));
}

}  // namespace engine
