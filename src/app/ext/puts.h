#pragma once
// Debug print of any value, one line (or one dump) at a time. Unlike Debug's
// lines it is not behind the log's switch; like them it masks secrets.

#include "core/Value.h"

#include <string>

namespace app {

// What puts prints: a record or list as table::tostring dumps it; any other
// value as its text, used as a format for `args` when there are any.
std::string putsText(const core::Value& value, const core::ValueList& args = {});

// Geometry of the 2D engine as puts prints it (six decimals).
std::string putsRect(double x, double y, double width, double height);
std::string putsSize(double width, double height);
std::string putsPoint(double x, double y);

// Writes one line (masked) to the debug console.
void putsLine(const std::string& line);

void puts(const core::Value& value);

template <typename... Args> void puts(const core::Value& value, const Args&... args) {
    putsLine(putsText(value, core::ValueList{core::Value(args)...}));
}

} // namespace app
