#include "engine/scene/Scheduler.h"

#include "core/Log.h"

#include <algorithm>
#include <exception>
#include <string>

namespace engine {

namespace {

// Sums of frame steps drift (sixty steps of 1/60 add up to a hair under 1), so
// "due" allows for a few ulps.
bool reached(double elapsed, double target) { return elapsed >= target - 1e-9 * std::max(1.0, target); }

void logFailure(const char* what) {
    core::Log::error(std::string("Scheduler: callback failed: ") + what);
}

}  // namespace

TimerHandle Scheduler::add(Entry entry, const std::shared_ptr<Node>& owner) {
    entry.handle = nextHandle_++;
    entry.addedFrame = frame_;
    if (owner) {
        entry.owned = true;
        entry.owner = owner;
        entry.ownerKey = owner.get();
    }
    entries_.push_back(std::move(entry));
    return entries_.back().handle;
}

TimerHandle Scheduler::scheduleUpdate(std::function<void(double)> fn, const std::shared_ptr<Node>& owner) {
    if (!fn) return 0;
    Entry e;
    e.kind = Kind::Update;
    e.repeating = std::move(fn);
    return add(std::move(e), owner);
}

TimerHandle Scheduler::scheduleInterval(std::function<void(double)> fn, double interval,
                                        const std::shared_ptr<Node>& owner) {
    if (!fn) return 0;
    if (!(interval > 0.0)) return scheduleUpdate(std::move(fn), owner);
    Entry e;
    e.kind = Kind::Interval;
    e.repeating = std::move(fn);
    e.interval = interval;
    return add(std::move(e), owner);
}

TimerHandle Scheduler::scheduleOnce(std::function<void()> fn, double delay, const std::shared_ptr<Node>& owner) {
    if (!fn) return 0;
    Entry e;
    e.kind = Kind::Once;
    e.once = std::move(fn);
    e.interval = std::max(0.0, delay);
    return add(std::move(e), owner);
}

bool Scheduler::unschedule(TimerHandle handle) {
    if (handle == 0) return false;
    for (auto& e : entries_) {
        if (e.handle == handle) {
            if (e.removed) return false;
            e.removed = true;
            compact();
            return true;
        }
    }
    return false;
}

void Scheduler::unscheduleAllFor(const Node& owner) {
    bool any = false;
    for (auto& e : entries_) {
        if (e.owned && e.ownerKey == &owner && !e.removed) {
            e.removed = true;
            any = true;
        }
    }
    if (any) compact();
}

void Scheduler::unscheduleAll() {
    for (auto& e : entries_) e.removed = true;
    compact();
}

bool Scheduler::isScheduled(TimerHandle handle) const {
    for (const auto& e : entries_) {
        if (e.handle == handle) return !e.removed && (!e.owned || !e.owner.expired());
    }
    return false;
}

std::size_t Scheduler::size() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) {
        return !e.removed && (!e.owned || !e.owner.expired());
    }));
}

void Scheduler::update(double dt) {
    beginFrame();
    runRepeating(dt);
    runOneShots(dt);
}

void Scheduler::runRepeating(double dt) { runPhase(dt, false); }
void Scheduler::runOneShots(double dt) { runPhase(dt, true); }

void Scheduler::runPhase(double dt, bool oneShots) {
    ++depth_;
    // Entries appended by callbacks lie beyond `count`; they also carry this
    // frame's number, which keeps them waiting until the next frame.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.removed || e.addedFrame >= frame_) continue;
        if ((e.kind == Kind::Once) != oneShots) continue;
        std::shared_ptr<Node> owner;
        if (e.owned) {
            owner = e.owner.lock();
            if (!owner) {
                e.removed = true;
                continue;
            }
            if (!owner->isRunning()) continue;
        }
        try {
            switch (e.kind) {
            case Kind::Update:
                e.repeating(dt);
                break;
            case Kind::Interval: {
                e.elapsed += dt;
                // Bounded catch-up: a stall of many seconds must not turn into
                // thousands of calls in one frame.
                int calls = 0;
                while (!e.removed && reached(e.elapsed, e.interval) && calls < 60) {
                    e.elapsed = std::max(0.0, e.elapsed - e.interval);
                    ++calls;
                    e.repeating(e.interval);
                }
                if (calls == 60) e.elapsed = 0.0;
                break;
            }
            case Kind::Once:
                e.elapsed += dt;
                if (reached(e.elapsed, e.interval)) {
                    e.removed = true;  // before the call, so it may reschedule freely
                    e.once();
                }
                break;
            }
        } catch (const std::exception& ex) {
            logFailure(ex.what());
        } catch (...) {
            logFailure("unknown exception");
        }
    }
    --depth_;
    compact();
}

void Scheduler::compact() {
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.removed || (e.owned && e.owner.expired()); });
}

}  // namespace engine
