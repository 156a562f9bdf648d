/*
 * Each update places the node between its start and goal positions, overwriting moves made by
 * others meanwhile.
 */
#include "engine/action/MoveTo.h"

#include "engine/scene/Node.h"

namespace engine {

void MoveTo::startWithTarget(Node& node) {
    IntervalAction::startWithTarget(node);
    from_ = node.getPosition();
}

void MoveTo::update(double t) {
    if (Node* node = target()) node->setPosition(Vec2::lerp(from_, to_, t));
}

}  // namespace engine
