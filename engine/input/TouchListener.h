#pragma once
// TouchListener: one-by-one touch handling for a node.
//
// Attach it with Node::addTouchListener; it lives and dies with that node and
// is asked only while the node is running and visible with its ancestors.
//
// A touch going down is offered to listeners in scene-graph order: what is
// drawn on top is asked first (reverse draw order). onTouchBegan returns true
// to claim the touch; the claiming listener then gets that touch's moves and
// its end (or cancel). A claiming listener that swallows stops the offer
// there; otherwise listeners below are asked too and may claim as well.
// Without onTouchBegan a listener never claims.
//
// With endOutsideAsCancel (what buttons want), an end whose point lies outside
// the owner's bounds (Node::hitTest) arrives as onTouchCancelled instead of
// onTouchEnded. The listener does no hit test of its own when a touch goes
// down: onTouchBegan decides (widgets test their bounds there).
//
// A callback that throws is logged; a throwing onTouchBegan does not claim.

#include "engine/input/Touch.h"

#include <functional>
#include <memory>

namespace engine {

class TouchListener {
public:
    using BeganFn = std::function<bool(const Touch&)>;
    using TouchFn = std::function<void(const Touch&)>;

    static std::shared_ptr<TouchListener> create() { return std::make_shared<TouchListener>(); }

    BeganFn onTouchBegan;
    TouchFn onTouchMoved;
    TouchFn onTouchEnded;
    TouchFn onTouchCancelled;

    bool isSwallowTouches() const { return swallow_; }
    void setSwallowTouches(bool on) { swallow_ = on; }
    bool isEndOutsideAsCancel() const { return endOutsideAsCancel_; }
    void setEndOutsideAsCancel(bool on) { endOutsideAsCancel_ = on; }
    // A disabled listener is not offered new touches; touches it already
    // claimed run to their end.
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }

private:
    bool swallow_ = false;
    bool endOutsideAsCancel_ = false;
    bool enabled_ = true;
};

}  // namespace engine
