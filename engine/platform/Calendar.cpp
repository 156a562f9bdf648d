/*
 * Converts between seconds since the epoch, the C library's tm and CalendarTime, and formats times
 * with strftime. Conversions from seconds go through breakDown, which picks UTC or the local zone;
 * fromTm and toTm then shift the fields between the two conventions. Local conversions read the
 * process-wide zone, which ScopedTimeZone switches through the TZ variable and puts back when its
 * scope ends.
 */
#include "engine/platform/Calendar.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace engine {

namespace {

// tm counts years from 1900 and months from 0, so March 2024 arrives as 124 and 2. A negative
// tm_isdst means unknown and reads as no daylight saving.
CalendarTime fromTm(const std::tm& tm) {
    CalendarTime t;
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = tm.tm_sec;
    t.weekday = tm.tm_wday;
    t.yearDay = tm.tm_yday;
    t.daylightSaving = tm.tm_isdst > 0;
    t.utcOffsetSeconds = tm.tm_gmtoff;
    return t;
}

// Weekday and year day are copied, not worked out from the date, so a caller that changes `day`
// alone still gets the old weekday from %a.
std::tm toTm(const CalendarTime& t) {
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    tm.tm_wday = t.weekday;
    tm.tm_yday = t.yearDay;
    tm.tm_isdst = t.daylightSaving ? 1 : 0;
    tm.tm_gmtoff = t.utcOffsetSeconds;
    tm.tm_zone = "";
    return tm;
}

std::string formatTm(std::string_view format, const std::tm& tm) {
    if (format.empty()) {
        return {};
    }
    std::string fmt(format);
    // strftime returns 0 both for "too small" and for an empty result, so the
    // buffer grows a few times and then an empty result is believed.
    for (std::size_t size = 128; size <= 128 * 1024; size *= 4) {
        std::vector<char> buf(size);
        std::size_t n = std::strftime(buf.data(), buf.size(), fmt.c_str(), &tm);
        if (n > 0) {
            return std::string(buf.data(), n);
        }
    }
    return {};
}

// False when the year does not fit tm's int. The _r forms fill the caller's tm instead of a buffer
// shared by the process.
bool breakDown(std::int64_t seconds, bool utc, std::tm& out) {
    std::time_t t = static_cast<std::time_t>(seconds);
    return utc ? gmtime_r(&t, &out) != nullptr : localtime_r(&t, &out) != nullptr;
}

}  // namespace

CalendarTime Calendar::utc(std::int64_t seconds) {
    std::tm tm{};
    // A failed conversion gives the default CalendarTime, the same value as second 0.
    if (!breakDown(seconds, true, tm)) {
        return CalendarTime{};
    }
    return fromTm(tm);
}

CalendarTime Calendar::local(std::int64_t seconds) {
    std::tm tm{};
    if (!breakDown(seconds, false, tm)) {
        return CalendarTime{};
    }
    return fromTm(tm);
}

std::string Calendar::format(std::string_view format, const CalendarTime& time) {
    return formatTm(format, toTm(time));
}

std::string Calendar::formatUtc(std::string_view format, std::int64_t seconds) {
    std::tm tm{};
    if (!breakDown(seconds, true, tm)) {
        return {};
    }
    return formatTm(format, tm);
}

std::string Calendar::formatLocal(std::string_view format, std::int64_t seconds) {
    std::tm tm{};
    if (!breakDown(seconds, false, tm)) {
        return {};
    }
    return formatTm(format, tm);
}

std::optional<std::int64_t> Calendar::localToSeconds(const CalendarTime& time) {
    std::tm tm{};
    tm.tm_year = time.year - 1900;
    tm.tm_mon = time.month - 1;
    tm.tm_mday = time.day;
    tm.tm_hour = time.hour;
    tm.tm_min = time.minute;
    tm.tm_sec = time.second;
    // -1 lets mktime work out daylight saving from the zone's rules for that date.
    tm.tm_isdst = -1;
    errno = 0;
    std::time_t t = std::mktime(&tm);
    // -1 is also one second before the epoch; only errno tells them apart.
    if (t == static_cast<std::time_t>(-1) && errno != 0) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(t);
}

// The old value is copied because setenv may invalidate getenv's pointer. tzset follows since
// localtime_r need not read TZ again by itself. Nested scopes have to end in reverse order.
ScopedTimeZone::ScopedTimeZone(const std::string& tz) {
    if (const char* old = std::getenv("TZ")) {
        previous_ = std::string(old);
    }
    ::setenv("TZ", tz.c_str(), 1);
    ::tzset();
}

ScopedTimeZone::~ScopedTimeZone() {
    if (previous_) {
        ::setenv("TZ", previous_->c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

std::string ScopedTimeZone::fixedOffset(long seconds) {
    // POSIX counts the offset west of UTC, so the sign flips.
    char sign = seconds >= 0 ? '-' : '+';
    // Splitting the magnitude leaves `sign` as the only sign: 5400 gives FIX-01:30:00, -12600
    // gives FIX+03:30:00.
    long a = seconds >= 0 ? seconds : -seconds;
    char buf[48];
    std::snprintf(buf, sizeof buf, "FIX%c%02ld:%02ld:%02ld", sign, a / 3600, (a / 60) % 60, a % 60);
    return buf;
}

}  // namespace engine
