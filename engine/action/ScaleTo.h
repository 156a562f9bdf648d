#pragma once
// ScaleTo: scales the node to a scale (one for both axes, or x and y),
// ending exactly there.

#include "engine/action/IntervalAction.h"

namespace engine {

class ScaleTo : public IntervalAction {
public:
    ScaleTo(double duration, double sx, double sy) : IntervalAction(duration), toX_(sx), toY_(sy) {}
    static std::shared_ptr<ScaleTo> create(double duration, double scale) {
        return std::make_shared<ScaleTo>(duration, scale, scale);
    }
    static std::shared_ptr<ScaleTo> create(double duration, double sx, double sy) {
        return std::make_shared<ScaleTo>(duration, sx, sy);
    }

    void startWithTarget(Node& target) override;
    void update(double t) override;

private:
    double fromX_ = 1.0, fromY_ = 1.0;
    double toX_, toY_;
};

}  // namespace engine
