/*
 * Keeps a server clock advanced by frame time and drives labels that count up or down with it.
 * init schedules onTimer, which steps the clock and then each record, calling the label's hooks
 * and rewriting its text through formatFor and formatTime. Time spent in the background is added
 * in one jump when recordTimeWhenForeground follows recordTimeWhenBackground. Everything shared
 * lives in one State object, which reset replaces whole, so init is needed again after it.
 */
#include "app/game/util/TimeManager.h"

#include "app/base/Debug.h"
#include "app/framework/util/LabelText.h"
#include "engine/platform/Calendar.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

#include <cmath>
#include <exception>
#include <limits>
#include <map>
#include <vector>

namespace app {

namespace {

// One label's running count. The weak pointer keeps counting from prolonging the label's life;
// dropped tells a step already under way to skip the record.
struct Record {
    std::weak_ptr<engine::Node> label;
    double time = 0.0;
    std::string type;
    bool isCntDown = false;
    bool dropped = false;
};

struct State {
    double serverTime = 0.0;
    std::vector<std::shared_ptr<Record>> labelVector;
    // A leading ! makes formatTime work in UTC with unfolded hours, so 3661 s under "!%X" reads
    // 01:01:01 in every time zone.
    std::map<std::string, std::string> countDownType{
        {"EN:HH:MM:SS", "!%X"},
        {"CN:HH:MM:SS", "!%H时%M分%S秒"},
        {"EN:MM:SS", "%M:%S"},
        {"CN:MM:SS", "%M分%S秒"},
    };
    // Whole seconds; 0 here means no departure to the background is recorded.
    std::int64_t mBackgroundTimeStamp = 0;
    std::int64_t mForegroundTimeStamp = 0;
    std::uint64_t generation = 0;  // of the last init; older entries stand down
};

// Returned by reference so that reset can swap the pointer; a caller that copies it keeps the old
// State alive.
std::shared_ptr<State>& state() {
    static auto s = std::make_shared<State>();
    return s;
}

std::string twoDigits(std::int64_t v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

// The UTC format with the hour conversions replaced by the full hours, so a
// day or more is not folded into the time of day.
std::string withFullHours(std::string_view format, std::int64_t seconds) {
    // Hours are not wrapped at 24: 90061 s gives 25, 01 and 01.
    const std::string hours = twoDigits(seconds / 3600);
    const std::string minutes = twoDigits(seconds / 60 % 60);
    const std::string secs = twoDigits(seconds % 60);
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 >= format.size()) {
            out += format[i];
            continue;
        }
        const char c = format[i + 1];
        ++i;
        switch (c) {
        case 'H': out += hours; break;
        case 'X':
        case 'T': out += hours + ":" + minutes + ":" + secs; break;
        case 'R': out += hours + ":" + minutes; break;
        default:
            // Other conversions, %M and %S among them, stay for Calendar to fill in. Copying %% as
            // a pair also keeps the H of "%%H" from being read as hours.
            out += '%';
            out += c;
        }
    }
    return out;
}

// Hooks are callbacks set on the label, so what they throw is logged here and the remaining labels
// still get their step.
void callHook(engine::Node& label, const char* name, const core::Value& arg) {
    const core::Value hook = label.getAttribute(name);
    if (!hook.isCallback()) {
        return;
    }
    try {
        hook.call(arg);
    } catch (const std::exception& e) {
        Debug::logError("TimeManager %s: %s", name, e.what());
    } catch (...) {
        Debug::logError("TimeManager %s: unknown failure", name);
    }
}

void showTime(engine::Node& label, const Record& record) {
    LabelText::set(label, TimeManager::formatTime(record.time, TimeManager::formatFor(record.type)));
}

void compact(State& s) {
    std::erase_if(s.labelVector, [](const std::shared_ptr<Record>& r) { return r->dropped || r->label.expired(); });
}

// Reads the digits at text[i...] into value; false when there are none or
// they do not fit an int.
bool readDigits(std::string_view text, std::size_t& i, int& value, bool required) {
    std::size_t start = i;
    std::int64_t v = 0;
    bool overflow = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        v = v * 10 + (text[i] - '0');
        // Clamping keeps v small enough that further digits cannot overflow 64 bits, while the
        // loop still consumes the whole run.
        if (v > std::numeric_limits<int>::max()) {
            overflow = true;
            v = std::numeric_limits<int>::max();
        }
        ++i;
    }
    value = static_cast<int>(v);
    if (overflow) {
        return false;
    }
    return !required || i > start;
}

} // namespace

void TimeManager::init() {
    auto& s = *state();
    const std::uint64_t generation = ++s.generation;
    std::weak_ptr<State> weak = state();
    // The callback needs its own handle to unschedule itself, but that is known only once
    // scheduleUpdate returns, so both share this slot.
    auto handle = std::make_shared<engine::TimerHandle>(0);
    auto& scheduler = engine::Director::getInstance().getScheduler();
    *handle = scheduler.scheduleUpdate([weak, generation, handle](double dt) {
        // An entry of an earlier init, or of a service since reset, takes
        // itself away instead of stepping the clock a second time.
        auto live = weak.lock();
        if (!live || live != state() || live->generation != generation) {
            engine::Director::getInstance().getScheduler().unschedule(*handle);
            return;
        }
        onTimer(dt);
    });
}

void TimeManager::syncServerTime(double seconds) { state()->serverTime = seconds; }

void TimeManager::syncServerTime() { state()->serverTime = static_cast<double>(engine::Clock::nowWholeSeconds()); }

double TimeManager::getServerTime() { return state()->serverTime; }

std::int64_t TimeManager::getLocalTime() { return engine::Clock::nowWholeSeconds(); }

double TimeManager::getTimeStamp() { return engine::Clock::nowMilliseconds(); }

// Finds the first date in the text and reads it as local time. Year, month and day are required,
// and missing time parts count as 0: "start 2024-3-5 7:30" gives 7:30:00 on 5 March 2024. No text,
// no date or an unusable one gives 0.
std::int64_t TimeManager::parseDateTime(std::optional<std::string_view> text) {
    if (!text) {
        return 0;
    }
    const std::string_view t = *text;
    for (std::size_t startAt = 0; startAt < t.size(); ++startAt) {
        if (t[startAt] < '0' || t[startAt] > '9') {
            continue;
        }
        std::size_t i = startAt;
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
        auto sep = [&] {
            if (i < t.size() && (t[i] == '-' || t[i] == '/')) {
                ++i;
                return true;
            }
            return false;
        };
        if (!readDigits(t, i, year, true)) {
            // Too many digits to be a year here or at any later digit of the run.
            return 0;
        }
        if (!sep() || !readDigits(t, i, month, true) || !sep() || !readDigits(t, i, day, true)) {
            // No date starts inside this run of digits; go on after it.
            while (startAt + 1 < t.size() && t[startAt + 1] >= '0' && t[startAt + 1] <= '9') {
                ++startAt;
            }
            continue;
        }
        if (i < t.size() && t[i] == ' ') ++i;
        bool ok = readDigits(t, i, hour, false);
        if (ok && i < t.size() && t[i] == ':') ++i;
        ok = ok && readDigits(t, i, minute, false);
        if (ok && i < t.size() && t[i] == ':') ++i;
        ok = ok && readDigits(t, i, second, false);
        if (!ok) {
            return 0;
        }
        engine::CalendarTime ct;
        ct.year = year;
        ct.month = month;
        ct.day = day;
        ct.hour = hour;
        ct.minute = minute;
        ct.second = second;
        return engine::Calendar::localToSeconds(ct).value_or(0);
    }
    return 0;
}

// Counts UTC midnights between the two times, not elapsed days: 86399 and 86400 differ by 1, 0 and
// 86399 by 0. The order of the arguments does not matter.
std::int64_t TimeManager::diffDays(double time1, double time2) {
    const double d1 = std::floor(time1 / 86400.0);
    const double d2 = std::floor(time2 / 86400.0);
    const double diff = std::fabs(d1 - d2);
    if (!std::isfinite(diff)) {
        return 0;
    }
    // Converting a double beyond the integer's range is undefined, so huge differences saturate.
    return diff >= 9.0e18 ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(diff);
}

void TimeManager::recordTimeWhenBackground() { state()->mBackgroundTimeStamp = engine::Clock::nowWholeSeconds(); }

void TimeManager::recordTimeWhenForeground() {
    auto& s = *state();
    s.mForegroundTimeStamp = engine::Clock::nowWholeSeconds();
    // Must follow the foreground stamp, since this call subtracts the two stamps and clears them.
    const std::int64_t away = getOfflineTime();
    if (away <= 0) {
        // A clock set back while away moves nothing backwards.
        return;
    }
    const double dt = static_cast<double>(away);
    s.serverTime += dt;
    for (auto& record : s.labelVector) {
        if (record->dropped) continue;
        // A countdown may go below zero here: 4 s left after 10 s away becomes -6, and the next
        // onTimer ends it.
        record->time += record->isCntDown ? -dt : dt;
    }
}

// Reading consumes both stamps, so a second call gives 0 until a new background stamp is recorded.
std::int64_t TimeManager::getOfflineTime() {
    auto& s = *state();
    if (s.mBackgroundTimeStamp == 0) {
        return 0;
    }
    const std::int64_t away = s.mForegroundTimeStamp - s.mBackgroundTimeStamp;
    s.mBackgroundTimeStamp = 0;
    s.mForegroundTimeStamp = 0;
    return away;
}

std::int64_t TimeManager::getBackgroundTimeStamp() { return state()->mBackgroundTimeStamp; }

std::int64_t TimeManager::getForegroundTimeStamp() { return state()->mForegroundTimeStamp; }

void TimeManager::addLabelCountdown(const std::shared_ptr<engine::Node>& label, double time, const std::string& type,
                                    bool isCountDown) {
    auto& s = *state();
    // An unknown type becomes its own format string; try_emplace leaves existing entries alone.
    // This happens even when the label is null.
    s.countDownType.try_emplace(type, type);
    if (!label) {
        return;
    }
    auto record = std::make_shared<Record>();
    record->label = label;
    record->time = time;
    record->type = type;
    record->isCntDown = isCountDown;
    s.labelVector.push_back(record);
    showTime(*label, *record);
}

// Removes one record per call, the first still counting, so a label added twice needs two calls.
void TimeManager::removeLabelCountdown(const std::shared_ptr<engine::Node>& label) {
    if (!label) {
        return;
    }
    auto& v = state()->labelVector;
    for (auto it = v.begin(); it != v.end(); ++it) {
        // Erasing alone would not stop a step in progress, whose snapshot still holds the record;
        // the dropped flag does.
        if (!(*it)->dropped && (*it)->label.lock() == label) {
            (*it)->dropped = true;
            v.erase(it);
            return;
        }
    }
}

std::size_t TimeManager::countdownCount() {
    std::size_t n = 0;
    for (const auto& r : state()->labelVector) {
        if (!r->dropped && !r->label.expired()) ++n;
    }
    return n;
}

void TimeManager::onTimer(double dt) {
    // Held for the step: a hook that resets the service finishes this step on the old one.
    const auto keep = state();
    auto& s = *keep;
    s.serverTime += dt;
    // Hooks may add or remove labels and so change labelVector, hence the walk over a copy. A
    // label added by a hook takes its first step next frame.
    const auto snapshot = s.labelVector;
    for (const auto& record : snapshot) {
        if (record->dropped) {
            continue;
        }
        auto label = record->label.lock();
        if (!label) {
            record->dropped = true;
            continue;
        }
        // Tested before subtracting, so the step that reaches zero still updates and shows the
        // label, and the time-over hook runs one step later. With 0.01 s left and a dt of 0.016,
        // this step shows zero and the next one ends the count.
        if (record->isCntDown && record->time <= 0) {
            callHook(*label, kOnTimeOver, {});
            record->dropped = true;
            continue;
        }
        record->time += record->isCntDown ? -dt : dt;
        callHook(*label, kOnTimeUpdate, core::Value(record->time));
        // The update hook may have removed its own label, whose text must then stay untouched.
        if (!record->dropped) {
            showTime(*label, *record);
        }
    }
    compact(s);
}

std::string TimeManager::formatFor(const std::string& type) {
    const auto& table = state()->countDownType;
    auto it = table.find(type);
    return it == table.end() ? type : it->second;
}

std::string TimeManager::formatTime(double time, std::string_view format) {
    std::int64_t seconds = 0;
    if (std::isfinite(time) && time > 0) {
        // Fractions are cut, so 59.9 shows as 59; negative and non-finite times stay at 0, and the
        // cap keeps the conversion in range.
        seconds = time >= 9.0e15 ? static_cast<std::int64_t>(9.0e15) : static_cast<std::int64_t>(time);
    }
    if (!format.empty() && format.front() == '!') {
        const std::string utc = withFullHours(format.substr(1), seconds);
        return engine::Calendar::formatUtc(utc, seconds);
    }
    return engine::Calendar::formatLocal(format, seconds);
}

// Labels, added formats, stamps and server time all go at once. The update entry still scheduled
// sees that its State was replaced and unschedules itself.
void TimeManager::reset() { state() = std::make_shared<State>(); }

} // namespace app
