#pragma once
// BezierTo: moves the node along a cubic Bezier curve from where it is,
// through the pull of two control points, to an end point (all in the
// parent's space), ending exactly on the end point.

#include "engine/action/IntervalAction.h"
#include "engine/scene/Vec2.h"

namespace engine {

class BezierTo : public IntervalAction {
public:
    BezierTo(double duration, const Vec2& control1, const Vec2& control2, const Vec2& end)
        : IntervalAction(duration), c1_(control1), c2_(control2), end_(end) {}
    static std::shared_ptr<BezierTo> create(double duration, const Vec2& control1, const Vec2& control2,
                                            const Vec2& end) {
        return std::make_shared<BezierTo>(duration, control1, control2, end);
    }

    void startWithTarget(Node& target) override;
    void update(double t) override;

    // The point at t of the cubic curve p0, c1, c2, p3.
    static Vec2 point(const Vec2& p0, const Vec2& c1, const Vec2& c2, const Vec2& p3, double t);

private:
    Vec2 start_;
    Vec2 c1_, c2_, end_;
};

}  // namespace engine
