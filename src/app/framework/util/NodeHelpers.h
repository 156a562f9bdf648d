#pragma once
// The process-wide shorthands every screen uses, in their own names: a
// node's size, position, anchor, scale and visibility in one short call; a
// click and a slide-guarded tap on any node; the exact-boolean choice, the
// record extension, the hexadecimal colour and the text greying.
//
// Every function that takes a node does nothing for an absent node; its
// readers then give 0 (a 0 x 0 size, the point (0, 0)).

#include "app/framework/util/NodeArg.h"
#include "engine/scene/Color3.h"
#include "core/Value.h"
#include "engine/input/Touch.h"
#include "engine/scene/Size.h"
#include "engine/scene/Vec2.h"

#include <functional>
#include <optional>
#include <string_view>

namespace app {

// --- Size and visibility ---------------------------------------------------
// The content size; when it is exactly 0 x 0, the widget's layout size
// instead: the size its look asks for (an image view's picture, a button's
// normal face, a text's area), 0 x 0 for nodes without one.
engine::Size SIZE(NodeArg node);
double W(NodeArg node);
double H(NodeArg node);
// Exact halves, fraction kept (147 -> 73.5).
double W2(NodeArg node);
double H2(NodeArg node);
void S_SIZE(NodeArg node, double w, double h);
void S_W(NodeArg node, double w);
void S_H(NodeArg node, double h);
void S_V(NodeArg node, bool visible);

// --- Position ----------------------------------------------------------------
double X(NodeArg node);
double Y(NodeArg node);
engine::Vec2 XY(NodeArg node);
void S_X(NodeArg node, double x);
void S_Y(NodeArg node, double y);
void S_XY(NodeArg node, double x, double y);
// Centres a node in its parent: one anchored at (0, 0), and one anchored at
// (0.5, 0.5). A node without a parent stays where it is.
void S_XY_C(NodeArg node);
void S_XY_C5(NodeArg node);

// --- Anchor ------------------------------------------------------------------
double AX(NodeArg node);
double AY(NodeArg node);
engine::Vec2 AXY(NodeArg node);
void S_AX(NodeArg node, double ax);
void S_AY(NodeArg node, double ay);
void S_AXY(NodeArg node, double ax, double ay);

// --- Scale -------------------------------------------------------------------
void S_SCALE(NodeArg node, double s);
void S_SCALE_X(NodeArg node, double sx);
void S_SCALE_Y(NodeArg node, double sy);
void S_SCALE_XY(NodeArg node, double sx, double sy);

// --- Touch -------------------------------------------------------------------
// Every touch that starts on the node's listener is taken (hitTest plays no
// part then); fn runs at the touch's end when the end point passes the
// node's hitTest (edges inside). Moves are ignored. The listener lives in
// the node and goes with it.
void addOnClick(NodeArg node, std::function<void(const engine::Touch&)> fn);
// For touchable nodes inside a scroll view: fn runs at a touch's end unless
// that touch was part of a slide (NODE_EVENT_SCROLL_SLIDE).
void addEventInScroll(NodeArg node, std::function<void(const engine::Touch&)> fn);

// --- Greying -----------------------------------------------------------------
// On: keeps the node's colour in its attribute "srcColor" and turns it grey
// (floor(0.299 r + 0.587 g + 0.114 b) on every channel). Off: puts the kept
// colour back, which stays kept; without one nothing changes.
void SET_TEXT_GRAY_STATE(NodeArg node, bool on);
// Greys a widget and, depth first, everything under it: texts through
// SET_TEXT_GRAY_STATE; pictures (sprites and the other widgets) by their
// grey shader state, kept in the node's attribute "grayState" for the
// renderer. Off undoes both.
void SET_WIDGET_GRAY_STATE(NodeArg node, bool on);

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

// The engine's node colour: what TOCOLOR gives is applied to nodes as it is.
using RgbColor = engine::Color3;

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

// Makes SCROLL_EVENT_SLIDE the scroll view's listener: a drag beginning is
// "began", scrolling is "moved", the finger's release "ended". Nodes that
// are not scroll views are left alone.
void SCROLL_HANDLER_SLIDE(NodeArg scrollView);

} // namespace app
