/*
 * Adds a share of the offset to a start point that follows outside moves.
 */
#include "engine/action/MoveBy.h"

#include "engine/scene/Node.h"

namespace engine {

void MoveBy::startWithTarget(Node& node) {
    IntervalAction::startWithTarget(node);
    start_ = previous_ = node.getPosition();
}

void MoveBy::update(double t) {
    Node* node = target();
    if (!node) return;
    const Vec2 current = node->getPosition();
    // If the last write was (10, 0) and the node is now at (15, 0), the start shifts by 5 as well.
    if (current != previous_) start_ += current - previous_;
    const Vec2 next = t >= 1.0 ? start_ + delta_ : start_ + delta_ * t;
    node->setPosition(next);
    previous_ = next;
}

}  // namespace engine
