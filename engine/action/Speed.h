#pragma once
// Speed: runs an action faster (> 1) or slower (< 1); the factor may change
// while it runs. A factor of 0 holds it still.

#include "engine/action/Action.h"

namespace engine {

class Speed : public Action {
public:
    Speed(ActionPtr inner, double speed) : inner_(std::move(inner)) { setSpeed(speed); }
    static std::shared_ptr<Speed> create(ActionPtr inner, double speed) {
        return std::make_shared<Speed>(std::move(inner), speed);
    }

    double getSpeed() const { return speed_; }
    // Negative or non-finite factors count as 0.
    void setSpeed(double speed);
    const ActionPtr& getInnerAction() const { return inner_; }

    double getDuration() const override;
    void startWithTarget(Node& target) override;
    double step(double dt) override;

protected:
    void stop() override;

private:
    ActionPtr inner_;
    double speed_ = 1.0;
};

}  // namespace engine
