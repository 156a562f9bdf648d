/*
 * Interpolates each axis separately from the scale read at each start: 1 to 3 at t 0.25 gives 1.5.
 */
#include "engine/action/ScaleTo.h"

#include "engine/scene/Node.h"

namespace engine {

void ScaleTo::startWithTarget(Node& node) {
    IntervalAction::startWithTarget(node);
    fromX_ = node.getScaleX();
    fromY_ = node.getScaleY();
}

void ScaleTo::update(double t) {
    Node* node = target();
    if (!node) return;
    if (t >= 1.0) {
        node->setScale(toX_, toY_);
    } else {
        node->setScale(fromX_ + (toX_ - fromX_) * t, fromY_ + (toY_ - fromY_) * t);
    }
}

}  // namespace engine
