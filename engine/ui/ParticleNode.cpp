#include "engine/ui/ParticleNode.h"

namespace engine {

std::shared_ptr<ParticleNode> ParticleNode::create(Settings settings) {
    auto p = std::make_shared<ParticleNode>();
    p->settings_ = std::move(settings);
    return p;
}

void ParticleNode::resetSystem() {
    active_ = true;
    elapsed_ = 0;
}

void ParticleNode::onEnter() {
    if (timer_) return;
    // Owned by this node: it stops with the node's clean-up and dies with it.
    timer_ = scheduleUpdate([this](double dt) {
        if (!active_) return;
        elapsed_ += dt;
        if (settings_.duration >= 0 && elapsed_ >= settings_.duration) active_ = false;
    });
}

void ParticleNode::onExit() {
    if (timer_) unschedule(timer_);
    timer_ = 0;
}

}  // namespace engine
