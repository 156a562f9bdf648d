#pragma once
// RotateTo: turns the node to an angle in degrees (clockwise positive),
// taking the literal way from the current angle: from 0 to -600 it turns 600
// degrees anticlockwise, and ends exactly at -600.

#include "engine/action/IntervalAction.h"

namespace engine {

class RotateTo : public IntervalAction {
public:
    RotateTo(double duration, double degrees) : IntervalAction(duration), to_(degrees) {}
    static std::shared_ptr<RotateTo> create(double duration, double degrees) {
        return std::make_shared<RotateTo>(duration, degrees);
    }

    void startWithTarget(Node& target) override;
    void update(double t) override;

private:
    double from_ = 0.0;
    double to_;
};

}  // namespace engine
