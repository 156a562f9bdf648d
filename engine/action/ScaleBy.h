#pragma once
// ScaleBy: multiplies the node's scale by a factor (one for both axes, or x
// and y), ending exactly at start * factor.

#include "engine/action/IntervalAction.h"

namespace engine {

class ScaleBy : public IntervalAction {
public:
    ScaleBy(double duration, double fx, double fy) : IntervalAction(duration), byX_(fx), byY_(fy) {}
    static std::shared_ptr<ScaleBy> create(double duration, double factor) {
        return std::make_shared<ScaleBy>(duration, factor, factor);
    }
    static std::shared_ptr<ScaleBy> create(double duration, double fx, double fy) {
        return std::make_shared<ScaleBy>(duration, fx, fy);
    }

    void startWithTarget(Node& target) override;
    void update(double t) override;

private:
    double fromX_ = 1.0, fromY_ = 1.0;
    double byX_, byY_;
};

}  // namespace engine
