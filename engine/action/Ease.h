/*
 * Remaps the progress of a timed action. The named makers go through create(), which stores the
 * action, the curve and its parameter. During the run update() turns linear progress into eased
 * progress for the wrapped action, while start and cancel are passed on as they come.
 */
#pragma once
// Ease: runs a timed action along an easing curve (see Easing.h), e.g.
//   node->runAction(Ease::elasticOut(ScaleTo::create(0.8, 1.0)));
// The wrapped action is driven through its update(); it must not also be run
// on its own.

#include "engine/action/Easing.h"
#include "engine/action/IntervalAction.h"

namespace engine {

class Ease : public IntervalAction {
public:
    // The length is taken from inner, so easing a 0.8 s action also takes 0.8 s; a null inner
    // gives length 0.
    Ease(std::shared_ptr<IntervalAction> inner, EaseType type, double parameter = 0.0);
    static std::shared_ptr<Ease> create(std::shared_ptr<IntervalAction> inner, EaseType type,
                                        double parameter = 0.0) {
        return std::make_shared<Ease>(std::move(inner), type, parameter);
    }

    static std::shared_ptr<Ease> sineIn(std::shared_ptr<IntervalAction> a) { return create(std::move(a), EaseType::SineIn); }
    static std::shared_ptr<Ease> sineOut(std::shared_ptr<IntervalAction> a) { return create(std::move(a), EaseType::SineOut); }
    static std::shared_ptr<Ease> sineInOut(std::shared_ptr<IntervalAction> a) { return create(std::move(a), EaseType::SineInOut); }
    static std::shared_ptr<Ease> backIn(std::shared_ptr<IntervalAction> a) { return create(std::move(a), EaseType::BackIn); }
    static std::shared_ptr<Ease> backOut(std::shared_ptr<IntervalAction> a) { return create(std::move(a), EaseType::BackOut); }
    // The period is one oscillation measured in progress, so 0.3 fits about 3.3 swings into the
    // run. Zero or less falls back to 0.3 in ease().
    static std::shared_ptr<Ease> elasticIn(std::shared_ptr<IntervalAction> a, double period = 0.3) {
        return create(std::move(a), EaseType::ElasticIn, period);
    }
    static std::shared_ptr<Ease> elasticOut(std::shared_ptr<IntervalAction> a, double period = 0.3) {
        return create(std::move(a), EaseType::ElasticOut, period);
    }
    static std::shared_ptr<Ease> exponentialIn(std::shared_ptr<IntervalAction> a) { return create(std::move(a), EaseType::ExponentialIn); }
    static std::shared_ptr<Ease> exponentialOut(std::shared_ptr<IntervalAction> a) { return create(std::move(a), EaseType::ExponentialOut); }
    static std::shared_ptr<Ease> quadraticIn(std::shared_ptr<IntervalAction> a) { return create(std::move(a), EaseType::QuadraticIn); }
    static std::shared_ptr<Ease> quadraticOut(std::shared_ptr<IntervalAction> a) { return create(std::move(a), EaseType::QuadraticOut); }
    static std::shared_ptr<Ease> cubicIn(std::shared_ptr<IntervalAction> a) { return create(std::move(a), EaseType::CubicIn); }
    static std::shared_ptr<Ease> cubicOut(std::shared_ptr<IntervalAction> a) { return create(std::move(a), EaseType::CubicOut); }
    static std::shared_ptr<Ease> bounceOut(std::shared_ptr<IntervalAction> a) { return create(std::move(a), EaseType::BounceOut); }

    EaseType getType() const { return type_; }
    void startWithTarget(Node& target) override;
    // With QuadraticIn, t = 0.5 reaches the wrapped action as 0.25; t = 1 arrives as exactly 1.
    void update(double t) override;

protected:
    // Reached through cancel(), so the wrapped action is marked cancelled too.
    void stop() override;

private:
    // May be null; the calls to it are then skipped.
    std::shared_ptr<IntervalAction> inner_;
    EaseType type_;
    // Read as the period by the elastic curves; the other curves ignore it.
    double parameter_;
};

}  // namespace engine
