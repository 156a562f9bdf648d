#pragma once
// ParticleNode: a particle effect placed by a layout. No effect art ships
// with the game, so it keeps its settings, can be placed, started, stopped and
// removed like any node, and renderers draw it as a few sparks or not at all.

#include "engine/scene/Node.h"

#include <string>

namespace engine {

struct ParticleSettings {
    std::string texture;
    double emissionRate = 30;
    double life = 1;
    double speed = 60;
    double duration = -1;  // seconds; -1: for ever
};

class ParticleNode : public Node {
public:
    using Settings = ParticleSettings;

    ParticleNode() { setAnchorPoint({0.5, 0.5}); }
    static std::shared_ptr<ParticleNode> create(Settings settings = {});
    std::string kindName() const override { return "Particle"; }
    std::string describeDetail() const override { return active_ ? "active" : "stopped"; }

    const Settings& getSettings() const { return settings_; }
    void resetSystem();
    void stopSystem() { active_ = false; }
    bool isActive() const { return active_; }
    // Seconds since the effect started; a finite effect stops by itself.
    double getElapsed() const { return elapsed_; }

    void onEnter() override;
    void onExit() override;

private:
    Settings settings_;
    bool active_ = true;
    double elapsed_ = 0;
    TimerHandle timer_ = 0;
};

}  // namespace engine
