#include "engine/action/ActionManager.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

namespace {
std::uint64_t nextManagerId() {
    static std::uint64_t next = 0;
    return ++next;
}

// A node's use count sits just before it (one allocation with make_shared)
// and the fields the step reads at its start. Asking for them a little ahead
// keeps a pass over many nodes from waiting on memory for each.
void prefetchTarget(std::uintptr_t address) {
    for (std::uintptr_t offset : {0u, 64u, 128u, 192u}) {
        __builtin_prefetch(reinterpret_cast<const void*>(address - 16 + offset));
    }
}
}  // namespace

ActionManager::ActionManager() : id_(nextManagerId()) {}

void ActionManager::registerTarget(Node& node) {
    auto self = node.weak_from_this();
    if (self.expired()) return;  // not shared-owned; the caller logs
    node.actionManagerId_ = id_;
    targets_.push_back({std::move(self), reinterpret_cast<std::uintptr_t>(&node)});
}

void ActionManager::update(double dt) {
    const bool outer = !stepping_;
    stepping_ = true;
    ++phase_;
    const std::size_t count = targets_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + 4 < count) prefetchTarget(targets_[i + 4].address);
        // Held for the whole step: a remove-self may drop the last other owner.
        std::shared_ptr<Node> node = targets_[i].node.lock();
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
    std::erase_if(targets_, [this](const Target& t) {
        auto node = t.node.lock();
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
