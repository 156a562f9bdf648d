/*
 * Exercises the static TimeManager: countdowns shown on labels, the server clock, the return from
 * the background, and day and date helpers. Countdown tests register a TestLabel and call onTimer
 * by hand with a step in seconds; the text arrives through the setter that the fixture installs,
 * and hooks are attributes stored on the label. Clock tests step frames after init or put a scoped
 * source in place of the system clock. The fixture resets the service around each test, so no
 * record or synced time carries over.
 */
#include "ServiceFixture.h"

#include "engine/platform/Calendar.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Scheduler.h"

#include <gtest/gtest.h>

#include <optional>

using app::TimeManager;
using servicestest::ServiceTest;
using servicestest::TestLabel;

namespace {

class TimeManagerTest : public ServiceTest {};

TEST_F(TimeManagerTest, CountdownFormats) {
    // The fixed zone matters for the "%H:%M" row: 3725 s is 01:02 in UTC and 02:02 here. The
    // leading ! of "!%T" asks for UTC, so that row does not shift.
    engine::ScopedTimeZone zone(engine::ScopedTimeZone::fixedOffset(3600));
    // Fractions are cut, not rounded: 3725.9 is shown as 1 h 2 min 5 s. The minute formats drop
    // whole hours, so 3725 becomes 02:05.
    struct Case {
        const char* type;
        double time;
        const char* shown;
    } cases[] = {
        {"EN:HH:MM:SS", 3725.9, "01:02:05"},
        {"EN:HH:MM:SS", 0, "00:00:00"},
        // A day or more keeps its full hours; below zero reads as zero.
        {"EN:HH:MM:SS", 90000, "25:00:00"},
        {"EN:HH:MM:SS", 360000, "100:00:00"},
        {"EN:HH:MM:SS", -5, "00:00:00"},
        {"CN:HH:MM:SS", 3725, "01时02分05秒"},
        {"EN:MM:SS", 3725, "02:05"},
        {"CN:MM:SS", 125, "02分05秒"},
        // An unknown type is its own format, broken down in the local zone (UTC+1 here).
        {"%H:%M", 3725, "02:02"},
        {"!%T", 86399, "23:59:59"},
    };
    for (const auto& c : cases) {
        auto label = TestLabel::create();
        TimeManager::addLabelCountdown(label, c.time, c.type, true);
        // The text is there without any onTimer call, so registering must write it at once.
        EXPECT_EQ(label->text, c.shown) << c.type << " " << c.time;
        TimeManager::removeLabelCountdown(label);
    }
    EXPECT_EQ(TimeManager::formatFor("%H:%M"), "%H:%M");
    EXPECT_EQ(TimeManager::formatFor("EN:HH:MM:SS"), "!%X");
}

TEST_F(TimeManagerTest, CountdownStepsDownThenEndsOnceInTheNextFrame) {
    auto label = TestLabel::create();
    int over = 0;
    std::vector<double> updates;
    label->setAttribute(TimeManager::kOnTimeOver, core::Value::callback([&](const core::Value&) {
                            ++over;
                            return core::Value();
                        }));
    label->setAttribute(TimeManager::kOnTimeUpdate, core::Value::callback([&](const core::Value& t) {
                            updates.push_back(t.asDouble());
                            return core::Value();
                        }));
    TimeManager::addLabelCountdown(label, 2.5, TimeManager::kTypeEnHMS, true);
    // Five steps of 0.5 take 2.5 to exactly 0; halves are exact in a double, so the lists can be
    // compared for equality. The history has six entries because registering writes the first, and
    // 2.5 and 2.0 both read as 2. The update hook gets the uncut time left and is not called on
    // registering.
    for (int i = 0; i < 5; ++i) TimeManager::onTimer(0.5);
    EXPECT_EQ(label->history, (std::vector<std::string>{"00:00:02", "00:00:02", "00:00:01", "00:00:01",
                                                        "00:00:00", "00:00:00"}));
    EXPECT_EQ(updates, (std::vector<double>{2.0, 1.5, 1.0, 0.5, 0.0}));
    // Reaching 0 shows 00:00:00 but does not end the countdown; the step after that calls the hook
    // and drops the record.
    EXPECT_EQ(over, 0);
    TimeManager::onTimer(0.5);
    EXPECT_EQ(over, 1);
    EXPECT_EQ(label->history.size(), 6u) << "the finishing step leaves the text";
    EXPECT_EQ(TimeManager::countdownCount(), 0u);
    TimeManager::onTimer(0.5);
    EXPECT_EQ(over, 1);
}

TEST_F(TimeManagerTest, RecordsOfOneLabelAreIndependent) {
    auto label = TestLabel::create();
    TimeManager::addLabelCountdown(label, 100, TimeManager::kTypeEnHMS, true);
    // The last argument picks the direction: false counts up from 50. A second call adds a record
    // instead of replacing the first.
    TimeManager::addLabelCountdown(label, 50, TimeManager::kTypeEnHMS, false);
    TimeManager::removeLabelCountdown(label);  // the oldest: the countdown
    TimeManager::onTimer(1.0);
    // 50 + 1 = 51. Had the wrong record been removed, the label would read 00:01:39 from the
    // countdown at 99.
    EXPECT_EQ(label->text, "00:00:51");
    EXPECT_EQ(TimeManager::countdownCount(), 1u);
    TimeManager::removeLabelCountdown(TestLabel::create());  // never registered: nothing
    TimeManager::removeLabelCountdown(nullptr);
    EXPECT_EQ(TimeManager::countdownCount(), 1u);
}

TEST_F(TimeManagerTest, TimeOverMayRegisterTheLabelAgain) {
    auto label = TestLabel::create();
    int over = 0;
    // The hook is stored on the label itself, so a shared pointer in it would keep the label alive
    // for ever.
    std::weak_ptr<TestLabel> weak = label;
    label->setAttribute(TimeManager::kOnTimeOver, core::Value::callback([&](const core::Value&) {
                            ++over;
                            TimeManager::addLabelCountdown(weak.lock(), 2, TimeManager::kTypeEnHMS, true);
                            return core::Value();
                        }));
    TimeManager::addLabelCountdown(label, 0.5, TimeManager::kTypeEnHMS, true);
    TimeManager::onTimer(0.5);  // reaches 0
    TimeManager::onTimer(0.5);  // over: registers again (shows 2 at once)
    EXPECT_EQ(over, 1);
    // The new record is not stepped in the pass that added it, or 2 - 0.5 would already read as 1.
    EXPECT_EQ(label->text, "00:00:02");
    // The finished record is gone and the one added from its hook is kept, so ending a record must
    // not clear out others of the same label.
    EXPECT_EQ(TimeManager::countdownCount(), 1u);
    TimeManager::onTimer(1.0);
    EXPECT_EQ(label->text, "00:00:01");
}

TEST_F(TimeManagerTest, AGoneLabelLeavesTheRegistryWithItsHooks) {
    int calls = 0;
    auto keep = TestLabel::create();
    {
        auto label = TestLabel::create();
        label->setAttribute(TimeManager::kOnTimeUpdate, core::Value::callback([&](const core::Value&) {
                                ++calls;
                                return core::Value();
                            }));
        TimeManager::addLabelCountdown(label, 10, TimeManager::kTypeEnHMS, true);
        TimeManager::addLabelCountdown(keep, 10, TimeManager::kTypeEnHMS, true);
    }
    // The block released the last strong reference, so the registry must not own its labels. This
    // step drops the dead record, calls no hook and still reaches keep, which was registered after
    // it.
    TimeManager::onTimer(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(TimeManager::countdownCount(), 1u);
    EXPECT_EQ(keep->text, "00:00:09");
    TimeManager::addLabelCountdown(nullptr, 10, "%S");  // no label: only the format is kept
    EXPECT_EQ(TimeManager::countdownCount(), 1u);
}

TEST_F(TimeManagerTest, AThrowingHookIsLoggedAndTheStepGoesOn) {
    auto bad = TestLabel::create();
    auto good = TestLabel::create();
    bad->setAttribute(TimeManager::kOnTimeUpdate, core::Value::callback([](const core::Value&) -> core::Value {
                          throw std::runtime_error("boom");
                      }));
    TimeManager::addLabelCountdown(bad, 10, TimeManager::kTypeEnHMS, true);
    TimeManager::addLabelCountdown(good, 10, TimeManager::kTypeEnHMS, true);
    TimeManager::onTimer(1);
    EXPECT_EQ(bad->text, "00:00:09");
    // This label comes after the throwing one, so its 9 shows that the exception did not end the
    // pass.
    EXPECT_EQ(good->text, "00:00:09");
}

TEST_F(TimeManagerTest, ClockRunsOnFramesFromTheLastReply) {
    EXPECT_EQ(TimeManager::getServerTime(), 0.0);
    TimeManager::init();
    TimeManager::init();  // once only: a second call does not double the step
    TimeManager::syncServerTime(1'000'000.0);
    frames(30, 0.1);
    // 30 frames of 0.1 s add 3 s; a doubled step would give 6. The tolerance is for 0.1, which a
    // double cannot hold exactly.
    EXPECT_NEAR(TimeManager::getServerTime(), 1'000'003.0, 1e-6);
    TimeManager::syncServerTime(2'000'000.0);  // the next reply wins
    EXPECT_EQ(TimeManager::getServerTime(), 2'000'000.0);
    TimeManager::reset();  // a fresh service: the old step stands down
    // Frames are drawn after the reset to give the old step a chance to leave; the scheduler must
    // then be empty and the time untouched.
    frames(2, 0.1);
    EXPECT_EQ(TimeManager::getServerTime(), 0.0);
    EXPECT_EQ(director().getScheduler().size(), 0u);
    engine::ScopedClockSource clock([] { return 1234.75; });
    // Without an argument the sync takes the local clock, cut to whole seconds, while getTimeStamp
    // keeps the fraction and counts in milliseconds.
    TimeManager::syncServerTime();
    EXPECT_EQ(TimeManager::getServerTime(), 1234.0);
    EXPECT_EQ(TimeManager::getLocalTime(), 1234);
    EXPECT_DOUBLE_EQ(TimeManager::getTimeStamp(), 1234750.0);
}

TEST_F(TimeManagerTest, ComingBackFromTheBackgroundMovesClockAndCountdownsOn) {
    double now = 5000;
    // The source reads now by reference, so changing the variable moves the clock.
    engine::ScopedClockSource clock([&] { return now; });
    TimeManager::syncServerTime(1'000'000.0);
    auto down = TestLabel::create();
    auto up = TestLabel::create();
    TimeManager::addLabelCountdown(down, 300, TimeManager::kTypeEnHMS, true);
    TimeManager::addLabelCountdown(up, 0, TimeManager::kTypeEnHMS, false);
    TimeManager::recordTimeWhenBackground();
    now += 120;
    TimeManager::recordTimeWhenForeground();
    EXPECT_EQ(TimeManager::getServerTime(), 1'000'120.0);
    // The stamp is used up on return, so the same absence cannot be added twice.
    EXPECT_EQ(TimeManager::getBackgroundTimeStamp(), 0);
    TimeManager::onTimer(1);
    // 300 - 120 - 1 = 179 s for the countdown, and 0 + 120 + 1 = 121 s for the label that counts
    // up.
    EXPECT_EQ(down->text, "00:02:59");
    EXPECT_EQ(up->text, "00:02:01");
    // A countdown that ran out while away ends at the next frame.
    int over = 0;
    down->setAttribute(TimeManager::kOnTimeOver, core::Value::callback([&](const core::Value&) {
                           ++over;
                           return core::Value();
                       }));
    TimeManager::recordTimeWhenBackground();
    now += 1000;
    TimeManager::recordTimeWhenForeground();
    // With 179 s left, 1000 s away runs past the end, so a single small step is enough to call the
    // hook.
    TimeManager::onTimer(0.1);
    EXPECT_EQ(over, 1);
    // A clock set back while away moves nothing backwards.
    TimeManager::recordTimeWhenBackground();
    // The absence now works out at -500 s, which must count as none.
    now -= 500;
    const double before = TimeManager::getServerTime();
    TimeManager::recordTimeWhenForeground();
    EXPECT_EQ(TimeManager::getServerTime(), before);
}

TEST_F(TimeManagerTest, OfflineTimeNeedsABackgroundStamp) {
    double now = 7000;
    engine::ScopedClockSource clock([&] { return now; });
    // With no background stamp there is nothing to subtract from; taking the missing stamp as 0
    // would report 7000 s offline.
    TimeManager::recordTimeWhenForeground();
    EXPECT_EQ(TimeManager::getServerTime(), 0.0);
    EXPECT_EQ(TimeManager::getOfflineTime(), 0);
    EXPECT_EQ(TimeManager::getForegroundTimeStamp(), 7000);
}

TEST_F(TimeManagerTest, DayDifferenceCountsUtcMidnights) {
    // Days are compared, not spans: 86399 and 86400 are one second apart but on two days, while 0
    // and 86399 share one. The order of the arguments does not matter. -1 belongs to the day
    // before 0, so the division has to round down, not towards zero.
    struct Case {
        double a, b;
        std::int64_t days;
    } cases[] = {{86399, 86400, 1}, {0, 86399, 0}, {100000, 0, 1}, {0, 100000, 1}, {-1, 0, 1}, {0, 864000, 10}};
    for (const auto& c : cases) EXPECT_EQ(TimeManager::diffDays(c.a, c.b), c.days) << c.a << " " << c.b;
}

TEST_F(TimeManagerTest, DateTextsReadAsLocalTime) {
    engine::ScopedTimeZone zone(engine::ScopedTimeZone::fixedOffset(2 * 3600));
    auto local = [](int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
        engine::CalendarTime t;
        t.year = y;
        t.month = mo;
        t.day = d;
        t.hour = h;
        t.minute = mi;
        t.second = s;
        // Dereferenced without a check, so pass just dates that the calendar can convert.
        return *engine::Calendar::localToSeconds(t);
    };
    // The expected values below come from local(), which uses the engine's own calendar, so this
    // fixed number ties them to real UTC seconds.
    EXPECT_EQ(local(2017, 5, 1), 1493589600);  // 2017-04-30 22:00 UTC
    // The first date in the text wins, wherever it stands. A T before the time is not understood
    // and leaves midnight, month 13 rolls over into January 2018, and a missing hour reads as 0.
    // An absent text, one without a full date, or a year too large gives 0.
    struct Case {
        std::optional<std::string_view> text;
        std::int64_t seconds;
    } cases[] = {
        {"2017-05-01", local(2017, 5, 1)},
        {"2017/5/1 8:30", local(2017, 5, 1, 8, 30)},
        {"2017-05-01T08:30:00", local(2017, 5, 1)},
        {"sale 2017-05-01 08:30:15 to 2018-01-01", local(2017, 5, 1, 8, 30, 15)},
        {"2017-13-01", local(2018, 1, 1)},
        {"2017-05-01 :30", local(2017, 5, 1, 0, 30)},
        {std::nullopt, 0},
        {"no date here", 0},
        {"2017-05", 0},
        {"99999999999999-01-01", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeManager::parseDateTime(c.text), c.seconds) << (c.text ? *c.text : "(absent)");
    }
}

} // namespace
