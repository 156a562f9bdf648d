/*
 * Checks the clock, the calendar and the random generator against values worked out in advance.
 * Clock source and time zone are replaced through scoped objects that put the previous setting
 * back when they are destroyed, so the inner braces decide which setting a check sees.
 */
#include "engine/platform/Calendar.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <set>
#include <vector>

using engine::Calendar;
using engine::CalendarTime;
using engine::ScopedTimeZone;

namespace {

TEST(Clock, WallClockHasFractionsAndCanBeReplaced) {
    double a = engine::Clock::now();
    EXPECT_GT(a, 1.6e9);
    // The readings are taken at different moments and one drops the fraction, hence the tolerance
    // of 5 seconds.
    EXPECT_NEAR(engine::Clock::nowMilliseconds() / 1000.0, a, 5.0);
    EXPECT_NEAR(static_cast<double>(engine::Clock::nowWholeSeconds()), a, 5.0);
    {
        // The fraction .75 is exact in binary, so the checks can demand equality. The whole
        // seconds drop it and do not round up.
        engine::ScopedClockSource fixed([] { return 1500000000.75; });
        EXPECT_EQ(engine::Clock::now(), 1500000000.75);
        EXPECT_EQ(engine::Clock::nowMilliseconds(), 1500000000750.0);
        EXPECT_EQ(engine::Clock::nowWholeSeconds(), 1500000000);
    }
    EXPECT_GT(engine::Clock::now(), 1.6e9);
}

TEST(Calendar, UtcBreakdownAndFormats) {
    // 3725.9 s as a moment: 01:02:05 on the first day.
    EXPECT_EQ(Calendar::formatUtc("%X", 3725), "01:02:05");
    // 90000 s is one day plus 3600 s, so the hour starts again at 01 and does not read 25.
    EXPECT_EQ(Calendar::formatUtc("%H:%M:%S", 90000), "01:00:00");
    EXPECT_EQ(Calendar::formatUtc("%H时%M分%S秒", 3725), "01时02分05秒");
    CalendarTime t = Calendar::utc(951782400);  // 2000-02-29
    EXPECT_EQ(t.year, 2000);
    EXPECT_EQ(t.month, 2);
    EXPECT_EQ(t.day, 29);
    EXPECT_EQ(t.weekday, 2);
    EXPECT_EQ(Calendar::format("%Y-%m-%d %A", t), "2000-02-29 Tuesday");
    EXPECT_EQ(Calendar::formatUtc("", 0), "");
    // 1000 characters plus a four-digit year: long output must not be cut off.
    EXPECT_EQ(Calendar::formatUtc(std::string(1000, 'x') + "%Y", 0).size(), 1004u);
}

TEST(Calendar, LocalZoneIsInjectable) {
    {
        ScopedTimeZone tz(ScopedTimeZone::fixedOffset(8 * 3600));
        EXPECT_EQ(Calendar::formatLocal("%M:%S", 3725), "02:05");
        EXPECT_EQ(Calendar::formatLocal("%H:%M", 0), "08:00");
        CalendarTime local = Calendar::local(0);
        EXPECT_EQ(local.utcOffsetSeconds, 8 * 3600);
        EXPECT_EQ(local.hour, 8);
        // 2017-05-01 00:00 at UTC+8 is 2017-04-30 16:00 UTC.
        CalendarTime may{2017, 5, 1};
        EXPECT_EQ(Calendar::localToSeconds(may), 1493596800 - 8 * 3600);
        // Month 13 rolls over to January of the next year.
        CalendarTime rolled{2017, 13, 1};
        CalendarTime jan{2018, 1, 1};
        EXPECT_EQ(Calendar::localToSeconds(rolled), Calendar::localToSeconds(jan));
    }
    {
        ScopedTimeZone tz(ScopedTimeZone::fixedOffset(-(5 * 3600 + 30 * 60)));
        EXPECT_EQ(Calendar::formatLocal("%H:%M", 0), "18:30");
        // One second before the epoch: 18:29:59 plus 5:30 is 23:59:59 UTC. Here -1 is a proper
        // result, not an error mark.
        EXPECT_EQ(Calendar::localToSeconds(CalendarTime{1969, 12, 31, 18, 29, 59}), -1);
    }
    {
        // Daylight saving decided by the zone's rules.
        ScopedTimeZone tz("Europe/Berlin");
        // Noon is 10:00 UTC in July (UTC+2) and 11:00 UTC in January (UTC+1).
        EXPECT_EQ(Calendar::localToSeconds(CalendarTime{2017, 7, 1, 12}), 1498903200);
        EXPECT_EQ(Calendar::localToSeconds(CalendarTime{2017, 1, 1, 12}), 1483268400);
        EXPECT_TRUE(Calendar::local(1498903200).daylightSaving);
    }
}

TEST(Calendar, ScopedTimeZoneRestoresThePrevious) {
    ScopedTimeZone outer(ScopedTimeZone::fixedOffset(3600));
    {
        ScopedTimeZone inner(ScopedTimeZone::fixedOffset(7200));
        EXPECT_EQ(Calendar::local(0).hour, 2);
    }
    EXPECT_EQ(Calendar::local(0).hour, 1);
}

TEST(Random, SeededSequencesRepeatAndStayInRange) {
    engine::Random a(42);
    engine::Random b(42);
    std::vector<std::uint64_t> first;
    for (int i = 0; i < 5; ++i) {
        first.push_back(a.next());
        EXPECT_EQ(first.back(), b.next());
    }
    a.seed(42);
    EXPECT_EQ(a.next(), first[0]);
    std::set<std::int64_t> seen;
    for (int i = 0; i < 2000; ++i) {
        double f = a.fraction();
        ASSERT_GE(f, 0.0);
        ASSERT_LT(f, 1.0);
        // Both ends are included, so six values are possible, and 2000 draws make missing one of
        // them practically impossible.
        std::int64_t n = a.between(-2, 3);
        ASSERT_GE(n, -2);
        ASSERT_LE(n, 3);
        seen.insert(n);
    }
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(a.between(5, 5), 5);
    // An upper bound below the lower one gives the lower bound.
    EXPECT_EQ(a.between(5, 1), 5);
    // This range holds 2^64 values, a count that does not fit in 64 bits.
    a.between(INT64_MIN, INT64_MAX);  // whole range, no overflow
    engine::Random::shared().seed(7);
    engine::Random c(7);
    EXPECT_EQ(engine::Random::shared().next(), c.next());
}

}  // namespace
