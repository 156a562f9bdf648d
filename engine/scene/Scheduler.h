#pragma once
// Scheduler: timed callbacks on the main thread.
//
// Three kinds of entries, each with a unique handle (never 0, never reused):
//  - per-frame entries, called every frame with that frame's dt;
//  - interval entries, called every `interval` seconds, the first time one
//    interval after they start (a late frame catches up with several calls,
//    each given the interval as dt);
//  - one-shot entries, called once after a delay, then gone.
//
// A frame runs in two phases (see Director for the whole frame):
// runRepeating() calls the per-frame and interval entries in the order they
// were added; runOneShots() then calls the one-shot entries that fell due, in
// the order they were added. An entry added during a frame (at any point of
// it) starts on the next frame: it is not called, and its time does not run,
// in the frame that added it.
//
// Removing an entry is safe at any time, also from inside any callback
// (itself or another). A removed entry is never called again.
//
// An entry may be owned by a node. It is held by weak reference and only runs
// while that node is running (its time stands still otherwise); once the
// node is gone the entry is gone, so a callback can safely capture the node's
// `this`. Node::cleanup() removes the entries a node owns.
//
// A callback that throws is logged and the frame goes on; the entry stays
// scheduled (a one-shot counts as done).

#include "engine/scene/Node.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

namespace engine {

class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    TimerHandle scheduleUpdate(std::function<void(double dt)> fn, const std::shared_ptr<Node>& owner = {});
    // An interval <= 0 behaves as a per-frame entry.
    TimerHandle scheduleInterval(std::function<void(double dt)> fn, double interval,
                                 const std::shared_ptr<Node>& owner = {});
    TimerHandle scheduleOnce(std::function<void()> fn, double delay, const std::shared_ptr<Node>& owner = {});

    // False when the handle is unknown or already removed.
    bool unschedule(TimerHandle handle);
    void unscheduleAllFor(const Node& owner);
    void unscheduleAll();
    bool isScheduled(TimerHandle handle) const;
    std::size_t size() const;  // live entries

    // A frame, for callers that drive the scheduler alone: beginFrame(),
    // runRepeating(dt), runOneShots(dt).
    void update(double dt);

    // The steps of a frame, as the Director calls them.
    void beginFrame() { ++frame_; }
    void runRepeating(double dt);
    void runOneShots(double dt);

private:
    enum class Kind { Update, Interval, Once };
    struct Entry {
        TimerHandle handle = 0;
        Kind kind = Kind::Update;
        std::function<void(double)> repeating;
        std::function<void()> once;
        double interval = 0.0;
        double elapsed = 0.0;
        std::uint64_t addedFrame = 0;
        bool owned = false;
        std::weak_ptr<Node> owner;
        const Node* ownerKey = nullptr;  // for comparison only, never followed
        bool removed = false;
    };

    TimerHandle add(Entry entry, const std::shared_ptr<Node>& owner);
    void runPhase(double dt, bool oneShots);
    void compact();

    std::deque<Entry> entries_;  // deque: growth while iterating keeps references valid
    TimerHandle nextHandle_ = 1;
    std::uint64_t frame_ = 0;
    int depth_ = 0;  // nesting of running phases; compaction waits for 0
};

}  // namespace engine
