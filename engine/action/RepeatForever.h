#pragma once
// RepeatForever: runs an action again and again until stopped. Leftover time
// carries into the next pass; an action that takes no time runs once per
// frame.

#include "engine/action/Action.h"

namespace engine {

class RepeatForever : public Action {
public:
    explicit RepeatForever(ActionPtr inner) : inner_(std::move(inner)) {}
    static std::shared_ptr<RepeatForever> create(ActionPtr inner) {
        return std::make_shared<RepeatForever>(std::move(inner));
    }

    double getDuration() const override { return -1.0; }
    void startWithTarget(Node& target) override;
    double step(double dt) override;
    const ActionPtr& getInnerAction() const { return inner_; }

protected:
    void stop() override;

private:
    ActionPtr inner_;
};

}  // namespace engine
