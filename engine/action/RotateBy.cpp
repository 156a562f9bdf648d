/*
 * Interpolates from the angle read at each start, without wrapping it: 350 turned by 20 ends at
 * 370.
 */
#include "engine/action/RotateBy.h"

#include "engine/scene/Node.h"

namespace engine {

void RotateBy::startWithTarget(Node& node) {
    IntervalAction::startWithTarget(node);
    from_ = node.getRotation();
}

void RotateBy::update(double t) {
    if (Node* node = target()) node->setRotation(t >= 1.0 ? from_ + by_ : from_ + by_ * t);
}

}  // namespace engine
