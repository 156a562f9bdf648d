#pragma once
// ProgressTo: moves a progress node (a Node that is also a ProgressTarget)
// to a percentage, from its current one or from a given start, ending exactly
// there. On any other node it does nothing (and says so in the log).

#include "engine/action/IntervalAction.h"

#include <optional>

namespace engine {

class ProgressTarget;

class ProgressTo : public IntervalAction {
public:
    ProgressTo(double duration, double toPercent, std::optional<double> fromPercent = std::nullopt)
        : IntervalAction(duration), to_(toPercent), fromGiven_(fromPercent) {}
    static std::shared_ptr<ProgressTo> create(double duration, double toPercent) {
        return std::make_shared<ProgressTo>(duration, toPercent);
    }
    static std::shared_ptr<ProgressTo> create(double duration, double fromPercent, double toPercent) {
        return std::make_shared<ProgressTo>(duration, toPercent, fromPercent);
    }

    void startWithTarget(Node& target) override;
    void update(double t) override;

private:
    ProgressTarget* progress_ = nullptr;  // the target itself, seen as a ProgressTarget
    double from_ = 0.0;
    double to_;
    std::optional<double> fromGiven_;
};

}  // namespace engine
