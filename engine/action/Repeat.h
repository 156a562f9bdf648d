#pragma once
// Repeat: runs an action a number of times, restarting it (start values read
// again) each time it finishes; leftover time carries into the next pass. An
// instant action repeats all its passes within one frame (at most 10000 per
// frame, the rest in the next frames).

#include "engine/action/Action.h"

namespace engine {

class Repeat : public Action {
public:
    Repeat(ActionPtr inner, unsigned times) : inner_(std::move(inner)), times_(times) {}
    static std::shared_ptr<Repeat> create(ActionPtr inner, unsigned times) {
        return std::make_shared<Repeat>(std::move(inner), times);
    }

    double getDuration() const override;
    void startWithTarget(Node& target) override;
    double step(double dt) override;
    unsigned getTimesDone() const { return count_; }

protected:
    void stop() override;

private:
    ActionPtr inner_;
    unsigned times_;
    unsigned count_ = 0;
};

}  // namespace engine
