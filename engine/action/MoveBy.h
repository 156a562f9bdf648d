#pragma once
// MoveBy: moves the node by an offset, ending exactly at start + offset.
// Moves made by others meanwhile (another MoveBy, a drag) are kept: the
// offsets add up.

#include "engine/action/IntervalAction.h"
#include "engine/scene/Vec2.h"

namespace engine {

class MoveBy : public IntervalAction {
public:
    MoveBy(double duration, const Vec2& delta) : IntervalAction(duration), delta_(delta) {}
    static std::shared_ptr<MoveBy> create(double duration, const Vec2& delta) {
        return std::make_shared<MoveBy>(duration, delta);
    }

    void startWithTarget(Node& target) override;
    void update(double t) override;

private:
    Vec2 delta_;
    Vec2 start_;
    Vec2 previous_;
};

}  // namespace engine
