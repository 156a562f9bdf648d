/*
 * Exercises the scheduler twice over: first as a bare object stepped by hand with a chosen frame
 * time, then as the director's own, where an entry can belong to a node. The tests register small
 * callbacks that append to a local record or raise a counter, step some frames and compare the
 * result, so order and count are both checked. Callbacks capture the test's locals by reference,
 * so frames may be stepped only while the test body is still running.
 */
#include "engine/EngineFixture.h"

#include "core/Log.h"
#include "engine/scene/Scheduler.h"

#include <set>
#include <stdexcept>

using namespace engine;
using namespace enginetest;

// The scheduler driven alone, one update() per frame.
class SchedulerTest : public ::testing::Test {
protected:
    Scheduler s;
    // Sixty calls with the default step make one second, which is why delays below are written as
    // multiples of 1.0 / 60.
    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) s.update(dt);
    }
};

TEST_F(SchedulerTest, PerFrameEntriesRunInTheOrderAddedWithTheFrameDt) {
    std::vector<std::string> calls;
    double seen = 0;
    s.scheduleUpdate([&](double dt) { calls.push_back("a"); seen = dt; });
    s.scheduleUpdate([&](double) { calls.push_back("b"); });
    s.update(0.25);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(seen, 0.25);
}

TEST_F(SchedulerTest, EntriesAddedDuringAFrameStartOnTheNext) {
    std::vector<std::string> calls;
    s.scheduleUpdate([&](double) {
        calls.push_back("outer");
        // The size is 1 only in the first frame, so exactly one inner entry is added; in frame two
        // it runs after the outer one.
        if (calls.size() == 1) s.scheduleUpdate([&](double) { calls.push_back("inner"); });
    });
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer"}));
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "outer", "inner"}));

    // A one-shot added in a frame does not count that frame's time.
    int fired = 0;
    s.scheduleUpdate([&](double) {
        static bool once = false;
        if (!once) {
            once = true;
            // Added in the first frame, it has gathered 1/60 s after the second and 2/60 s after
            // the third, when it fires.
            s.scheduleOnce([&] { ++fired; }, 2.0 / 60);
        }
    });
    frames(1);  // adds it
    frames(1);
    EXPECT_EQ(fired, 0);
    frames(1);
    EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, RemovalWhileRunningIsSafeForItselfAndOthers) {
    std::vector<std::string> calls;
    // The first callback needs handles that are assigned only after it is registered; capturing
    // them by reference lets it read the final values when it runs.
    TimerHandle a = 0, b = 0, c = 0;
    a = s.scheduleUpdate([&](double) {
        calls.push_back("a");
        EXPECT_TRUE(s.unschedule(a));  // itself
        EXPECT_TRUE(s.unschedule(b));  // one not yet run this frame
    });
    b = s.scheduleUpdate([&](double) { calls.push_back("b"); });
    c = s.scheduleUpdate([&](double) {
        calls.push_back("c");
        s.unscheduleAll();
    });
    frames(3);
    // In frame one "a" removes itself and "b", so "b" is skipped, and "c" then clears the rest;
    // the other two frames find nothing to run.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
    EXPECT_FALSE(s.isScheduled(a));
    EXPECT_FALSE(s.unschedule(a));
    EXPECT_FALSE(s.unschedule(0));
    EXPECT_EQ(s.size(), 0u);
    (void)c;
}

TEST_F(SchedulerTest, IntervalFirstTicksAfterOneIntervalThenEveryInterval) {
    std::vector<int> tickFrames;
    int frame = 0;
    // Registered before the interval, so the count is already raised when a tick reads it; the
    // other way round the first tick would record 4 instead of 5.
    s.scheduleUpdate([&](double) { ++frame; });
    s.scheduleInterval([&](double dt) {
        tickFrames.push_back(frame);
        EXPECT_DOUBLE_EQ(dt, 0.5);
    }, 0.5);
    frames(91, 0.1);  // 0.1 s steps drift in binary; ticks must not
    EXPECT_EQ(tickFrames, (std::vector<int>{5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90}));
}

TEST_F(SchedulerTest, IntervalCatchesUpOnALongFrameButBounded) {
    int ticks = 0;
    s.scheduleInterval([&](double) { ++ticks; }, 1.0 / 60);
    frames(1, 3.0 / 60);
    EXPECT_EQ(ticks, 3);
    frames(1, 1000.0);  // a stall: bounded, and afterwards regular again
    // One update gives at most 60 ticks, so 3 + 60 = 63; the rest of the stall is dropped, or the
    // next frame would add more than one.
    EXPECT_EQ(ticks, 63);
    frames(1);
    EXPECT_EQ(ticks, 64);
}

TEST_F(SchedulerTest, OneShotFiresOnceAfterItsDelayInOrderAdded) {
    std::vector<std::string> calls;
    s.scheduleOnce([&] { calls.push_back("late"); }, 1.0);
    s.scheduleOnce([&] { calls.push_back("early"); }, 0.5);
    s.scheduleOnce([&] { calls.push_back("same"); }, 1.0);
    frames(29);
    EXPECT_TRUE(calls.empty());
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"early"}));
    frames(30);
    EXPECT_EQ(calls, (std::vector<std::string>{"early", "late", "same"}));
    frames(60);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(s.size(), 0u);
}

TEST_F(SchedulerTest, HandlesAreUniqueAndNeverZero) {
    std::set<TimerHandle> handles;
    for (int i = 0; i < 100; ++i) {
        // Each entry is removed at once, so 100 distinct handles show that a released number is
        // not handed out again.
        const TimerHandle h = i % 2 ? s.scheduleOnce([] {}, 0) : s.scheduleUpdate([](double) {});
        EXPECT_NE(h, 0u);
        handles.insert(h);
        s.unschedule(h);
    }
    EXPECT_EQ(handles.size(), 100u);
    EXPECT_EQ(s.scheduleUpdate(nullptr), 0u);
}

TEST_F(SchedulerTest, AThrowingCallbackIsLoggedAndTheOthersRun) {
    std::vector<std::string> lines;
    core::ScopedLogSink sink([&](core::LogLevel, std::string_view l) { lines.emplace_back(l); });
    int after = 0;
    s.scheduleUpdate([](double) { throw std::runtime_error("tick failed"); });
    s.scheduleUpdate([&](double) { ++after; });
    // The throwing entry stays scheduled: two frames log two lines, and the entry after it still
    // runs in both.
    frames(2);
    EXPECT_EQ(after, 2);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("tick failed"), std::string::npos);
}

class OwnedSchedulerTest : public EngineTest {};

TEST_F(OwnedSchedulerTest, OwnedEntriesRunOnlyWhileTheOwnerRunsAndGoWithIt) {
    auto scene = runScene();
    auto& s = director().getScheduler();
    auto owner = named("owner");
    int ticks = 0;
    s.scheduleInterval([&](double) { ++ticks; }, 2.0 / 60, owner);
    frames(4);
    EXPECT_EQ(ticks, 0);  // not in the scene: time stands still
    scene->addChild(owner);
    frames(4);
    // Four frames give two ticks of 2/60 s; the frames spent outside the scene are not made up.
    EXPECT_EQ(ticks, 2);
    owner->unscheduleAll();
    frames(4);
    EXPECT_EQ(ticks, 2);

    s.scheduleUpdate([&](double) { ++ticks; }, owner);
    owner->removeFromParent();  // clean-up
    EXPECT_EQ(s.size(), 0u);
}
