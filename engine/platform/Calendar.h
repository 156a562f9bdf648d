#pragma once
// Calendar time: seconds since the epoch broken down in UTC or in the local
// zone, strftime formatting, and a local calendar time back to seconds (with
// the C library's roll-over of out-of-range fields: month 13 is January of
// the next year, and daylight saving decided by the zone's rules).
//
// The local zone is the process's (TZ). Tests pin it with ScopedTimeZone,
// either by zone name ("Europe/Berlin") or as a fixed offset east of UTC.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct CalendarTime {
    int year = 1970;
    int month = 1;   // 1 to 12
    int day = 1;     // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 4;  // 0 is Sunday (1970-01-01 was a Thursday)
    int yearDay = 0;  // 0 is 1 January
    bool daylightSaving = false;
    long utcOffsetSeconds = 0;  // east of UTC
};

class Calendar {
public:
    static CalendarTime utc(std::int64_t seconds);
    static CalendarTime local(std::int64_t seconds);

    // strftime conversions of a broken-down time ("%H:%M:%S", "%X"...).
    // Long results are not truncated.
    static std::string format(std::string_view format, const CalendarTime& time);
    static std::string formatUtc(std::string_view format, std::int64_t seconds);
    static std::string formatLocal(std::string_view format, std::int64_t seconds);

    // The moment of a local calendar time; fields out of range roll over.
    // Weekday, year day, daylight saving and offset of `time` are ignored.
    // Nothing when the moment cannot be represented.
    static std::optional<std::int64_t> localToSeconds(const CalendarTime& time);
};

// Sets the process's time zone for the life of a scope and restores the
// previous one (or its absence) afterwards.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const std::string& tz);
    // A fixed zone `seconds` east of UTC, no daylight saving.
    static std::string fixedOffset(long seconds);
    ~ScopedTimeZone();
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> previous_;
};

}  // namespace engine
