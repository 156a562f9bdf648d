#include "engine/action/ActionManager.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

namespace {
std::uint64_t nextManagerId() {
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace

ActionManager::ActionManager() : id_(nextManagerId()) {}

void ActionManager::registerTarget(Node& node) {
    auto self = node.weak_from_this();
    if (self.expired()) return;  // not shared-owned; the caller logs
    node.actionManagerId_ = id_;
    targets_.push_back(std::move(self));
}

void ActionManager::update(double dt) {
    const bool outer = !stepping_;
    stepping_ = true;
    ++phase_;
    const std::size_t count = targets_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Held for the whole step: a remove-self may drop the last other owner.
        std::shared_ptr<Node> node = targets_[i].lock();
        if (!node) {
            sweepPending_ = true;
        } else if (node->isRunning() && node->stepActions(dt, phase_)) {
            sweepPending_ = true;
        }
    }
    if (!outer) return;
    stepping_ = false;
    if (!sweepPending_) return;
    sweepPending_ = false;
    std::erase_if(targets_, [this](const std::weak_ptr<Node>& w) {
        auto node = w.lock();
        if (!node) return true;
        node->compactActions();
        if (node->actions_.empty() || node->actionManagerId_ != id_) {
            if (node->actionManagerId_ == id_) node->actionManagerId_ = 0;
            return true;
        }
        return false;
    });
}

}  // namespace engine
