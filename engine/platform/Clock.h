#pragma once
// The wall clock: seconds since the epoch (1970-01-01 00:00:00 UTC) with their
// fraction, and milliseconds. Tests may replace the source with a fixed or
// stepped one; frame time does not come from here (the Director's frame step
// does), this is only for stamps and the clock of the calendar.

#include <cstdint>
#include <functional>

namespace engine {

class Clock {
public:
    using Source = std::function<double()>;  // seconds since the epoch

    static double now();
    static double nowMilliseconds();
    static std::int64_t nowWholeSeconds();  // cut toward zero

    // Replaces the source and returns the previous one; an empty source
    // restores the system clock.
    static Source setSource(Source source);
};

// Installs a clock source for the life of a scope.
class ScopedClockSource {
public:
    explicit ScopedClockSource(Clock::Source source) : previous_(Clock::setSource(std::move(source))) {}
    ~ScopedClockSource() { Clock::setSource(std::move(previous_)); }
    ScopedClockSource(const ScopedClockSource&) = delete;
    ScopedClockSource& operator=(const ScopedClockSource&) = delete;

private:
    Clock::Source previous_;
};

}  // namespace engine
