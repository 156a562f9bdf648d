#pragma once
// BezierBy: like BezierTo with the control points and the end given as
// offsets from where the node starts; ends exactly at start + end offset.

#include "engine/action/IntervalAction.h"
#include "engine/scene/Vec2.h"

namespace engine {

class BezierBy : public IntervalAction {
public:
    BezierBy(double duration, const Vec2& control1, const Vec2& control2, const Vec2& end)
        : IntervalAction(duration), c1_(control1), c2_(control2), end_(end) {}
    static std::shared_ptr<BezierBy> create(double duration, const Vec2& control1, const Vec2& control2,
                                            const Vec2& end) {
        return std::make_shared<BezierBy>(duration, control1, control2, end);
    }

    void startWithTarget(Node& target) override;
    void update(double t) override;

private:
    Vec2 start_;
    Vec2 c1_, c2_, end_;
};

}  // namespace engine
