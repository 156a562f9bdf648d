/*
 * Forwards start, progress and cancel to the wrapped action, bending the progress on the way.
 */
#include "engine/action/Ease.h"

namespace engine {

// The base is initialised before inner_, so the duration is read before inner is moved from.
Ease::Ease(std::shared_ptr<IntervalAction> inner, EaseType type, double parameter)
    : IntervalAction(inner ? inner->getDuration() : 0.0), inner_(std::move(inner)), type_(type), parameter_(parameter) {}

void Ease::startWithTarget(Node& node) {
    IntervalAction::startWithTarget(node);
    if (inner_) inner_->startWithTarget(node);
}

void Ease::update(double t) {
    if (inner_) inner_->update(t >= 1.0 ? 1.0 : ease(type_, t, parameter_));
}

void Ease::stop() {
    if (inner_) inner_->cancel();
}

}  // namespace engine
