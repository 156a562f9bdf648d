/*
 * Interpolates a percentage through the ProgressTarget side of the node it runs on.
 */
#include "engine/action/ProgressTo.h"

#include "core/Log.h"
#include "engine/action/ProgressTarget.h"
#include "engine/scene/Node.h"

namespace engine {

void ProgressTo::startWithTarget(Node& node) {
    IntervalAction::startWithTarget(node);
    progress_ = dynamic_cast<ProgressTarget*>(&node);
    // The action still lasts its full duration, with updates that do nothing.
    if (!progress_) {
        core::Log::warning("ProgressTo: node '" + node.getName() + "' shows no progress");
        return;
    }
    from_ = fromGiven_ ? *fromGiven_ : progress_->getPercentage();
}

void ProgressTo::update(double t) {
    // progress_ is a raw pointer into the node, so it may be used only while target() is alive.
    if (!progress_ || !target()) return;
    progress_->setPercentage(t >= 1.0 ? to_ : from_ + (to_ - from_) * t);
}

}  // namespace engine
