/*
 * Interpolates each axis linearly from its start scale to start times factor.
 */
#include "engine/action/ScaleBy.h"

#include "engine/scene/Node.h"

namespace engine {

void ScaleBy::startWithTarget(Node& node) {
    IntervalAction::startWithTarget(node);
    fromX_ = node.getScaleX();
    fromY_ = node.getScaleY();
}

void ScaleBy::update(double t) {
    Node* node = target();
    if (!node) return;
    // Computed from the start scale, not the current one, so the factor does not compound: 2 by 3
    // gives 4 halfway and 6 at the end.
    const double toX = fromX_ * byX_;
    const double toY = fromY_ * byY_;
    if (t >= 1.0) {
        node->setScale(toX, toY);
    } else {
        node->setScale(fromX_ + (toX - fromX_) * t, fromY_ + (toY - fromY_) * t);
    }
}

}  // namespace engine
