#pragma once
// TintTo: changes the node's colour to another, ending exactly on it.

#include "engine/action/IntervalAction.h"
#include "engine/scene/Color3.h"

namespace engine {

class TintTo : public IntervalAction {
public:
    TintTo(double duration, const Color3& to) : IntervalAction(duration), to_(to) {}
    static std::shared_ptr<TintTo> create(double duration, const Color3& to) {
        return std::make_shared<TintTo>(duration, to);
    }

    void startWithTarget(Node& target) override;
    void update(double t) override;

private:
    Color3 from_;
    Color3 to_;
};

}  // namespace engine
