#pragma once
// The server clock and every countdown label of the game.
//
// Clock. getServerTime() is the last time a reply carried (syncServerTime)
// plus the frame deltas since; 0 until the first sync. When the app comes
// back from the background the clock, and every registered countdown, moves
// on by the wall-clock time spent away, so timers are right at once instead
// of lagging until the next reply.
//
// Countdown labels. addLabelCountdown registers a label with a time and a
// format type; one per-frame step (started by init) moves every record on by
// the frame's dt and writes the formatted time into its label. A countdown
// whose time is up calls the label's "onTimeOver" hook in the following
// frame and leaves the registry; a count-up runs until its label is removed.
// Hooks are callback attributes set on the label node:
//   "onTimeUpdate"  called every frame with the record's new time (a number)
//   "onTimeOver"    called once when a countdown has finished
// A hook refers to its label weakly (one that owns its label keeps it alive
// for ever). A hook that throws is logged and the step goes on. Hooks may
// register and remove labels: a record added during a step is first visited
// in the next frame, and a removal never makes another record miss its step.
//
// The registry holds its labels weakly: a label that is destroyed leaves the
// registry at the next step, its hooks with it, so nothing is called on a
// screen that is gone. Screens still remove their labels when they close.
//
// Formats. The built-in types are "EN:HH:MM:SS" ("!%X"), "CN:HH:MM:SS"
// ("!%H时%M分%S秒"), "EN:MM:SS" ("%M:%S") and "CN:MM:SS" ("%M分%S秒"); any
// other type text is used as a format of its own and kept in the table. A
// format is strftime's; a leading "!" breaks the time down in UTC, otherwise
// in the device's zone. The time is cut toward zero to whole seconds; in UTC
// formats %H (and %X, %T, %R) show the full hours of the time, so a countdown
// of a day or more reads "25:00:00", and a time below zero reads as zero.

#include "engine/scene/Node.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace app {

class TimeManager {
public:
    static constexpr const char* kOnTimeUpdate = "onTimeUpdate";
    static constexpr const char* kOnTimeOver = "onTimeOver";
    static constexpr const char* kTypeEnHMS = "EN:HH:MM:SS";

    // Starts the per-frame step on the director's scheduler (once; a second
    // call moves it to the current scheduler).
    static void init();

    // The clock := seconds; without a value, the device time in whole seconds.
    static void syncServerTime(double seconds);
    static void syncServerTime();
    static double getServerTime();
    // The device time: whole seconds, and milliseconds with their fraction.
    static std::int64_t getLocalTime();
    static double getTimeStamp();

    // The local moment of the first "Y-M-D h:m:s" found in the text ("-" or
    // "/" between the date parts; time parts optional; 0 for an absent text,
    // and for one that holds no such date or a date that cannot be a moment).
    static std::int64_t parseDateTime(std::optional<std::string_view> text);
    // How many UTC midnights lie between the two times (never negative).
    static std::int64_t diffDays(double time1, double time2);

    // Stamps of the app's trips to the background (device time, whole seconds).
    // Coming back moves the clock and the countdowns on by the time away.
    static void recordTimeWhenBackground();
    static void recordTimeWhenForeground();
    // Foreground stamp minus background stamp, then both stamps cleared; 0
    // (and nothing changed) without a background stamp.
    static std::int64_t getOfflineTime();
    static std::int64_t getBackgroundTimeStamp();
    static std::int64_t getForegroundTimeStamp();

    // Registers a label (twice means two records) and sets its text at once.
    static void addLabelCountdown(const std::shared_ptr<engine::Node>& label, double time, const std::string& type,
                                  bool isCountDown = false);
    // Drops the oldest record of the label.
    static void removeLabelCountdown(const std::shared_ptr<engine::Node>& label);
    // Records that still have a live label.
    static std::size_t countdownCount();

    // The per-frame step; only the scheduler calls it (and tests).
    static void onTimer(double dt);

    // The format a type stands for (the type itself for an unknown one).
    static std::string formatFor(const std::string& type);
    // A time shown with the format (not a type key).
    static std::string formatTime(double time, std::string_view format);

    // A fresh service: clock 0, empty registry, built-in formats, no stamps,
    // step not started.
    static void reset();
};

} // namespace app
