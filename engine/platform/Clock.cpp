/*
 * Reads the wall clock, from the system or from a replacement source that, while set, answers both
 * the seconds and the milliseconds.
 */
#include "engine/platform/Clock.h"

#include <chrono>
#include <cmath>

namespace engine {

namespace {
Clock::Source& source() {
    static Clock::Source s;
    return s;
}
}  // namespace

double Clock::now() {
    if (source()) {
        return source()();
    }
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count();
}

double Clock::nowMilliseconds() {
    if (source()) {
        return source()() * 1000.0;
    }
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double, std::milli>(since).count();
}

std::int64_t Clock::nowWholeSeconds() { return static_cast<std::int64_t>(std::trunc(now())); }

Clock::Source Clock::setSource(Source s) {
    // Moving from a std::function leaves it in an unspecified state, so the assignment on the next
    // line has to follow.
    Source previous = std::move(source());
    source() = std::move(s);
    return previous;
}

}  // namespace engine
