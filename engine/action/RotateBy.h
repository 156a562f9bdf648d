#pragma once
// RotateBy: turns the node by an angle in degrees (clockwise positive),
// ending exactly at start + angle.

#include "engine/action/IntervalAction.h"

namespace engine {

class RotateBy : public IntervalAction {
public:
    RotateBy(double duration, double degrees) : IntervalAction(duration), by_(degrees) {}
    static std::shared_ptr<RotateBy> create(double duration, double degrees) {
        return std::make_shared<RotateBy>(duration, degrees);
    }

    void startWithTarget(Node& target) override;
    void update(double t) override;

private:
    double from_ = 0.0;
    double by_;
};

}  // namespace engine
