#pragma once
// MoveTo: moves the node in a straight line to a position in its parent's
// space, ending exactly there.

#include "engine/action/IntervalAction.h"
#include "engine/scene/Vec2.h"

namespace engine {

class MoveTo : public IntervalAction {
public:
    MoveTo(double duration, const Vec2& to) : IntervalAction(duration), to_(to) {}
    static std::shared_ptr<MoveTo> create(double duration, const Vec2& to) {
        return std::make_shared<MoveTo>(duration, to);
    }

    void startWithTarget(Node& target) override;
    void update(double t) override;

private:
    Vec2 from_;
    Vec2 to_;
};

}  // namespace engine
