#pragma once
// The scene's top layer (tag and z-order 505): the top panels that the
// framework places on it, and the tips, which come up one after another
// from a queue so that tips asked for together rise staggered instead of on
// top of each other.
//
// A queued tip waits hidden at z-order 0 (so any top panel covers it). The
// first tip of an idle queue comes up at once and starts the queue timer;
// every 0.5 s the timer brings up the next one, and the first tick that
// finds the queue empty stops it. A tip that comes up rises 150 over 1.5 s
// (relative to wherever it stands, so a height set right after queuing
// counts), fades out over 0.2 s and is removed. Leaving the scene stops the
// timer; the timer is the layer's own and goes with it.

#include "engine/scene/Layer.h"

#include <deque>
#include <memory>

namespace app {

class TopLayer : public engine::Layer {
public:
    static constexpr double kTipsInterval = 0.5;
    static constexpr double kTipsRise = 150;
    static constexpr double kTipsRiseTime = 1.5;
    static constexpr double kTipsFadeTime = 0.2;

    TopLayer() = default;
    static std::shared_ptr<TopLayer> create();
    std::string kindName() const override { return "TopLayer"; }

    void addTips(const std::shared_ptr<engine::Node>& tipsNode);
    // Brings up the next queued tip, or stops the timer when none is left.
    void onShowTipsCallback(double dt);

    // Where a queued tip waits (hidden, at z-order 0), and its rise once it
    // comes up.
    static void placeTip(engine::Node& layer, const std::shared_ptr<engine::Node>& tip);
    static void rise(engine::Node& tip);

    void onEnter() override {}
    void onExit() override;

    std::size_t queuedTips() const { return tipsArr_.size(); }
    bool isTipsTimerRunning() const { return tipsHandler_ != 0; }

private:
    void stopTipsTimer();

    std::deque<std::shared_ptr<engine::Node>> tipsArr_;
    engine::TimerHandle tipsHandler_ = 0;
};

} // namespace app
