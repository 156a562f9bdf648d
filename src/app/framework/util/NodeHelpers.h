#pragma once
// The process-wide shorthands every screen uses, in their own names. This
// part holds the ones that need no scene node: the exact-boolean choice, the
// record extension, the hexadecimal colour, and the slide guard for
// touchable nodes inside a scroll view.

#include "app/framework/util/RgbColor.h"
#include "core/Value.h"

#include <optional>
#include <string_view>

namespace app {

// `a` when the test is exactly the boolean true; `b` for every other value,
// numbers (1 included), texts and records among them.
template <typename T> T CALC_3(const core::Value& test, T a, T b) {
    return (test.isBool() && test.asBool()) ? a : b;
}
core::Value CALC_3(const core::Value& test, const core::Value& a, const core::Value& b);

// Copies every field of `source` into `target`, overwriting; returns
// `target` (the same record). An absent or non-record source leaves the
// target as it was.
core::Value EXTEND(core::Value target, const core::Value& source);

// Six hexadecimal digits "RRGGBB" -> the colour; any other character counts
// as 0 ("zz0000" is black). Absent, non-text, or not exactly six bytes long
// (a leading "#" makes seven) gives no colour.
std::optional<RgbColor> TOCOLOR(const core::Value& text);

// 0 while no scroll view is being slid, -1 while one is; shared by every
// scroll view that uses the slide guard.
extern int SCROLL_EVENT_STATUS;

// A scroll view's listener for the guard: "began" returns true, "moved"
// marks a slide, "ended" clears it.
bool SCROLL_EVENT_SLIDE(std::string_view eventName);

// A node's touch listener asks this first and stops when it is true: true
// for every event but "ended", and for an "ended" that ends a slide.
bool NODE_EVENT_SCROLL_SLIDE(std::string_view eventName);

} // namespace app
