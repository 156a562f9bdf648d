/*
 * Interpolates plainly between two angles, with no search for a shorter way round: 350 to 10 turns
 * back through 180.
 */
#include "engine/action/RotateTo.h"

#include "engine/scene/Node.h"

namespace engine {

void RotateTo::startWithTarget(Node& node) {
    IntervalAction::startWithTarget(node);
    from_ = node.getRotation();
}

void RotateTo::update(double t) {
    if (Node* node = target()) node->setRotation(t >= 1.0 ? to_ : from_ + (to_ - from_) * t);
}

}  // namespace engine
