/*
 * Turns the phases of one touch into highlight changes, listener calls and clicks. The touch
 * listener feeds the four phase handlers, which follow a single touch id and ignore others. Each
 * phase is also offered to the nearest scrolling container, which can take the touch over through
 * cancelTouch; from then on the handlers only relay it upwards. Callbacks may drop the last
 * outside reference to the widget, so handlers that run them hold a shared pointer to it.
 */
#include "engine/ui/Widget.h"

#include "core/Log.h"
#include "engine/input/TouchListener.h"

#include <exception>

namespace engine {

namespace {
template <class Fn>
void guarded(const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        core::Log::error(std::string(what) + " failed: " + e.what());
    } catch (...) {
        core::Log::error(std::string(what) + " failed");
    }
}
}  // namespace

void Widget::callGuarded(const char* what, const std::function<void()>& fn) { guarded(what, fn); }

Widget::Widget() { setAnchorPoint({0.5, 0.5}); }

std::shared_ptr<Widget> Widget::create() { return std::make_shared<Widget>(); }

std::string Widget::describeDetail() const {
    std::string d;
    if (!callbackName_.empty()) d = "callback=" + callbackName_ + ":" + callbackType_;
    if (!enabled_) d += d.empty() ? "disabled" : " disabled";
    return d;
}

// Needs the widget to be owned by a shared_ptr already; shared_from_this throws otherwise, for
// instance inside a constructor.
Widget::Ptr Widget::selfPtr() { return std::static_pointer_cast<Widget>(shared_from_this()); }

void Widget::ensureListener() {
    if (listener_) return;
    listener_ = TouchListener::create();
    // Carries over a swallow setting made before the listener existed.
    listener_->setSwallowTouches(swallow_);
    // The listener lives inside this node and dies with it, so `this` is valid
    // whenever it is called.
    listener_->onTouchBegan = [this](const Touch& t) { return onTouchBegan(t); };
    listener_->onTouchMoved = [this](const Touch& t) { onTouchMoved(t); };
    listener_->onTouchEnded = [this](const Touch& t) { onTouchEnded(t); };
    listener_->onTouchCancelled = [this](const Touch& t) { onTouchCancelled(t); };
    addTouchListener(listener_);
}

void Widget::setTouchEnabled(bool on) {
    touchEnabled_ = on;
    // The listener is created on first enabling; switching off later keeps it and only disables
    // it.
    if (on) ensureListener();
    if (listener_) listener_->setEnabled(on);
}

void Widget::setSwallowTouches(bool on) {
    swallow_ = on;
    if (listener_) listener_->setSwallowTouches(on);
}

void Widget::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Cleared directly, without onPressStateChanged, so overrides get one look change: the
    // onEnabledChanged below.
    if (!on) highlighted_ = false;
    onEnabledChanged();
}

void Widget::setHighlighted(bool on) {
    if (highlighted_ == on) return;
    highlighted_ = on;
    onPressStateChanged();
}

bool Widget::isClippedAway(const Vec2& worldPoint) const {
    for (Node* p = getParent(); p; p = p->getParent()) {
        auto* w = dynamic_cast<Widget*>(p);
        // The qualified call tests the container's own bounds only. The virtual hitTest would walk
        // the ancestors again, which this loop already does.
        if (w && w->isClippingEnabled() && !w->Node::hitTest(worldPoint)) return true;
    }
    return false;
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    return Node::hitTest(worldPoint) && !isClippedAway(worldPoint);
}

Widget* Widget::scrollingAncestor() const {
    // The search starts at the parent, so a container never finds itself and interceptTouchEvent
    // can pass a touch outwards until no container is left.
    for (Node* p = getParent(); p; p = p->getParent()) {
        auto* w = dynamic_cast<Widget*>(p);
        if (w && w->isScrollingContainer()) return w;
    }
    return nullptr;
}

void Widget::interceptTouchEvent(TouchEventType type, Widget& sender, const Touch& touch) {
    if (Widget* up = scrollingAncestor()) up->interceptTouchEvent(type, sender, touch);
}

void Widget::propagateToContainer(TouchEventType type, const Touch& touch) {
    if (!propagate_) return;
    if (Widget* up = scrollingAncestor()) up->interceptTouchEvent(type, *this, touch);
}

void Widget::fireTouchEvent(TouchEventType type) {
    if (!touchCallback_) return;
    // Keep the widget alive through a listener that removes it.
    auto self = selfPtr();
    // Called through a copy, as the listener may install another one while it runs, which would
    // destroy the function being executed.
    auto cb = touchCallback_;
    guarded("touch listener", [&] { cb(self, type); });
}

bool Widget::onTouchBegan(const Touch& touch) {
    if (!touchEnabled_ || !enabled_ || !isVisibleInTree() || !isRunning()) return false;
    if (!hitTest(touch.location)) return false;
    activeTouch_ = touch.id;
    // Must be reset before the container hears of the new touch, or a takeover of the previous one
    // would still count.
    touchStolen_ = false;
    touchBegan_ = touchMoved_ = touch.location;
    setHighlighted(true);
    fireTouchEvent(TouchEventType::Began);
    propagateToContainer(TouchEventType::Began, touch);
    return true;
}

void Widget::onTouchMoved(const Touch& touch) {
    if (touch.id != activeTouch_) return;
    auto self = selfPtr();
    if (touchStolen_) {
        // The container that took the touch over still needs its moves.
        propagateToContainer(TouchEventType::Moved, touch);
        return;
    }
    touchMoved_ = touch.location;
    setHighlighted(hitTest(touch.location));
    fireTouchEvent(TouchEventType::Moved);
    // The listener may have led to cancelTouch; a touch lost there is not offered again for this
    // move.
    if (!touchStolen_) propagateToContainer(TouchEventType::Moved, touch);
}

void Widget::onTouchEnded(const Touch& touch) {
    if (touch.id != activeTouch_) return;
    auto self = selfPtr();
    // Cleared before any callback, so a cancelTouch made during them no longer matches the id and
    // cannot send a second Canceled.
    activeTouch_ = -1;
    if (touchStolen_) {
        propagateToContainer(TouchEventType::Ended, touch);
        return;
    }
    touchEnded_ = touch.location;
    const bool inside = hitTest(touch.location);
    setHighlighted(false);
    // Here the container hears first, before the widget's listener, unlike in Began and Moved.
    propagateToContainer(inside ? TouchEventType::Ended : TouchEventType::Canceled, touch);
    if (!inside) {
        fireTouchEvent(TouchEventType::Canceled);
        return;
    }
    fireTouchEvent(TouchEventType::Ended);
    // An Ended listener that disables the widget suppresses the click.
    if (!enabled_) return;
    // Guarded apart from the click listener, so an exception in onClicked does not stop the
    // listener.
    guarded("click", [&] { onClicked(); });
    if (clickCallback_) {
        auto cb = clickCallback_;
        guarded("click listener", [&] { cb(self); });
    }
}

void Widget::onTouchCancelled(const Touch& touch) {
    if (touch.id != activeTouch_) return;
    auto self = selfPtr();
    activeTouch_ = -1;
    if (touchStolen_) {
        propagateToContainer(TouchEventType::Canceled, touch);
        return;
    }
    touchEnded_ = touch.location;
    setHighlighted(false);
    propagateToContainer(TouchEventType::Canceled, touch);
    fireTouchEvent(TouchEventType::Canceled);
}

// Leaves activeTouch_ set on purpose: later moves and the end still match the id and are relayed
// to the container. A second call for the same touch does nothing.
void Widget::cancelTouch(const Touch& touch) {
    if (activeTouch_ != touch.id || touchStolen_) return;
    auto self = selfPtr();
    touchStolen_ = true;
    touchEnded_ = touch.location;
    setHighlighted(false);
    fireTouchEvent(TouchEventType::Canceled);
}

}  // namespace engine
