#pragma once
// Action: something that changes a node over time, run with Node::runAction.
//
// An action is owned by the node it runs on and advances once per frame
// (ActionManager) while that node is running. Its target is held weakly: a
// gone target ends the action. One action object runs on one node at a time.
//
// Time is accumulated from the frame steps. An action finishing within a step
// reports the part of the step it did not need (step()'s result), so a
// Sequence hands that remainder to its next action and the chain keeps exact
// time: a 1 s move followed by a call, stepped at 1/60, moves for 60 frames
// and calls in the 60th. Timed actions land exactly on their end values.

#include <cstdint>
#include <memory>

namespace engine {

class Node;

class Action : public std::enable_shared_from_this<Action> {
public:
    static constexpr int kInvalidTag = -1;

    virtual ~Action() = default;
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // The node it runs on, or null when it has none or that node is gone.
    std::shared_ptr<Node> getTarget() const { return target_.lock(); }
    // Total running time in seconds; 0 for instant actions, negative for
    // actions that never end.
    virtual double getDuration() const = 0;

    // Binds to the target and reads start values. Composite actions start
    // their children as they reach them. Restarting an action resets it.
    virtual void startWithTarget(Node& target);
    // Advances by dt seconds. Returns the unused part of dt when the action
    // finished in this step (0 otherwise). Stepping a finished action does
    // nothing and returns dt.
    virtual double step(double dt) = 0;
    // Stops the action before it finished (Node::stopAction, stopAllActions,
    // clean-up, or a composite giving up): marks it cancelled and calls stop().
    void cancel();
    bool isDone() const { return done_; }
    bool isCancelled() const { return cancelled_; }

protected:
    Action() = default;
    // What cancel() does for this kind (composites cancel their running child).
    virtual void stop() {}
    void setDone() { done_ = true; }
    // The target while it lives, or null (which also marks the action done).
    // Safe to use during a step: the node owns the action.
    Node* target();

private:
    friend class Node;

    std::weak_ptr<Node> target_;
    Node* targetRaw_ = nullptr;  // followed only while target_ has not expired
    bool cancelled_ = false;
    int tag_ = kInvalidTag;
    bool done_ = false;
    bool dead_ = false;             // finished or stopped; removed from its node soon
    std::uint64_t addedPhase_ = 0;  // ActionManager phase in which it was run
    Node* owner_ = nullptr;         // the node holding it, while held
};

using ActionPtr = std::shared_ptr<Action>;

}  // namespace engine
