#pragma once
// ActionManager: advances the actions of every node once per frame.
//
// Actions live in their nodes; the manager only keeps weak references to the
// nodes that have some, in the order they first ran one, and steps each
// node's actions in the order they were run. Nodes that are not running are
// skipped (their actions wait). An action run while the manager is stepping
// starts on the next frame; one run earlier in the frame (from input or a
// timer) takes its first step in this frame.
//
// A failing action is logged and stopped; the others go on.
//
// Finished and stopped actions are swept out (and nodes left without any
// dropped) after a pass in which one ended, was stopped or whose node was
// gone; a frame in which every action goes on touches each node once.

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Node;

class ActionManager {
public:
    ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void update(double dt);

    // Nodes currently registered (alive or not yet swept).
    std::size_t targetCount() const { return targets_.size(); }

    std::uint64_t id() const { return id_; }
    std::uint64_t phase() const { return phase_; }
    bool isStepping() const { return stepping_; }

private:
    friend class Node;
    void registerTarget(Node& node);

    struct Target {
        std::weak_ptr<Node> node;
        // Where the node lies, only to ask for its memory ahead of the step;
        // never read through (the node may be gone).
        std::uintptr_t address = 0;
    };
    std::vector<Target> targets_;
    std::uint64_t id_;
    std::uint64_t phase_ = 0;
    bool stepping_ = false;
    bool sweepPending_ = false;
};

}  // namespace engine
