#pragma once
// Widget: the base of every control built from layouts.
//
// Touch. A touch-enabled widget claims a touch that goes down inside its
// bounds (and inside every clipping container above it) while it is enabled
// and shown. It is highlighted while the finger is over it; lifting the
// finger inside is a click, lifting it outside arrives as cancelled. Touch
// listeners hear the four phases; click listeners hear clicks only. Whether a
// claimed touch still reaches widgets below (swallowing) can be switched at
// any time.
//
// Scrolling containers. Every phase a widget sees is also offered to the
// nearest scrolling container above it (ScrollView, ListView, PageView). When
// that container sees the finger drag, it takes the touch over: the widget
// gets a cancel and the container scrolls. This is how a button on a page
// still lets the page be turned.
//
// Layout callbacks. A widget built from a layout keeps the callback name and
// type that the layout gave it, so tools and scripts can find it by them.
//
// Listener callbacks run at a callback boundary: an exception is logged and
// the touch goes on.

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class TouchListener;

enum class TouchEventType { Began, Moved, Ended, Canceled };

class Widget : public Node {
public:
    using Ptr = std::shared_ptr<Widget>;
    using TouchCallback = std::function<void(const Ptr& sender, TouchEventType type)>;
    using ClickCallback = std::function<void(const Ptr& sender)>;

    Widget();
    static std::shared_ptr<Widget> create();
    std::string kindName() const override { return "Widget"; }
    std::string describeDetail() const override;

    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool on);
    bool isSwallowTouches() const { return swallow_; }
    // A disabled widget takes no touches and shows its disabled look.
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool on);
    // Whether touches are offered to the scrolling container above (default on).
    void setPropagateTouchEvents(bool on) { propagate_ = on; }
    bool isPropagateTouchEvents() const { return propagate_; }

    void addTouchEventListener(TouchCallback cb) { touchCallback_ = std::move(cb); }
    void addClickEventListener(ClickCallback cb) { clickCallback_ = std::move(cb); }

    const std::string& getCallbackName() const { return callbackName_; }
    const std::string& getCallbackType() const { return callbackType_; }
    void setCallbackName(std::string name) { callbackName_ = std::move(name); }
    void setCallbackType(std::string type) { callbackType_ = std::move(type); }

    const Vec2& getTouchBeganPosition() const { return touchBegan_; }
    const Vec2& getTouchMovePosition() const { return touchMoved_; }
    const Vec2& getTouchEndPosition() const { return touchEnded_; }

    // Inside the bounds and inside every clipping container above.
    bool hitTest(const Vec2& worldPoint) const override;
    bool isClippedAway(const Vec2& worldPoint) const;

    // Scrolling containers take over the touches of the widgets inside them
    // through this; the default passes it further up.
    virtual void interceptTouchEvent(TouchEventType type, Widget& sender, const Touch& touch);
    // Ends the widget's current touch as cancelled (a container took it).
    void cancelTouch(const Touch& touch);

    // Whether a container clips its children to its bounds.
    virtual bool isClippingEnabled() const { return false; }

protected:
    // Touch phases; overrides that keep the base behaviour call these.
    virtual bool onTouchBegan(const Touch& touch);
    virtual void onTouchMoved(const Touch& touch);
    virtual void onTouchEnded(const Touch& touch);
    virtual void onTouchCancelled(const Touch& touch);
    // Look changes for kinds with faces.
    virtual void onPressStateChanged() {}
    virtual void onEnabledChanged() {}
    // Called when a click is recognised, before the click listener.
    virtual void onClicked() {}

    void fireTouchEvent(TouchEventType type);
    void propagateToContainer(TouchEventType type, const Touch& touch);
    Widget* scrollingAncestor() const;
    virtual bool isScrollingContainer() const { return false; }
    Ptr selfPtr();
    // Runs a listener at a callback boundary: a failure is logged, not thrown.
    static void callGuarded(const char* what, const std::function<void()>& fn);

private:
    void ensureListener();

    bool touchEnabled_ = false;
    bool swallow_ = true;
    bool enabled_ = true;
    bool highlighted_ = false;
    bool propagate_ = true;
    // The id of the touch this widget is following, or -1. A touch the
    // container took over is no longer followed.
    int activeTouch_ = -1;
    bool touchStolen_ = false;
    std::shared_ptr<TouchListener> listener_;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
    std::string callbackName_;
    std::string callbackType_;
    Vec2 touchBegan_, touchMoved_, touchEnded_;
};

}  // namespace engine
