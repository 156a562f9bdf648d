/*
 * Turns finger movement, percent jumps and timed scrolls into positions of the inner container.
 * Touches arrive through the onTouch methods or, from widgets inside, through interceptTouchEvent,
 * and both routes meet in startTracking, trackMove and endTracking. Drags, jumps and timed scrolls
 * all end in setInnerPositionNotify, which moves the container and works out the events; a resize
 * sets the position silently. On release, handleRelease picks between resting, gliding and
 * springing back, and the last two run as a timed scroll.
 */
#include "engine/ui/ScrollView.h"

#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>

namespace engine {

ScrollView::ScrollView() : inner_(Layout::create()) {
    setClippingEnabled(true);
    setTouchEnabled(true);
    inner_->setName("innerContainer");
    // The qualified call is needed: the view's own addChild forwards to inner_, so a plain call
    // would try to add the container to itself.
    Node::addChild(inner_);
}

std::shared_ptr<ScrollView> ScrollView::create() {
    return std::make_shared<ScrollView>();
}

// Lowest allowed position on each axis. A view 300 high over content 1000 high gives -700, which
// shows the top; content that fits gives 0, so it cannot scroll.
Vec2 ScrollView::minOffset() const {
    const Size& view = getContentSize();
    const Size& in = inner_->getContentSize();
    return {std::min(0.0, view.width - in.width), std::min(0.0, view.height - in.height)};
}

Vec2 ScrollView::clampOffset(const Vec2& p) const {
    const Vec2 lo = minOffset();
    return {std::clamp(p.x, lo.x, 0.0), std::clamp(p.y, lo.y, 0.0)};
}

// Sizes below the view are raised to it. With a view 300 high at the top (y = -700), growing the
// content from 1000 to 1200 moves y to -900, which is the new top. The position is set directly,
// so no scroll events fire.
void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    const Size old = inner_->getContentSize();
    const Size fixed{std::max(size.width, view.width), std::max(size.height, view.height)};
    inner_->setContentSize(fixed);
    // Keep the content's top edge where it was, so growing a list does not
    // move what the user is looking at.
    Vec2 p = inner_->getPosition();
    p.y -= fixed.height - old.height;
    inner_->setPosition(clampOffset(p));
}

// The inner size is passed through again because a larger view may force the container to grow and
// a changed range may push its position back inside.
void ScrollView::setContentSize(const Size& s) {
    Layout::setContentSize(s);
    setInnerContainerSize(inner_->getContentSize());
}

// The position is not clamped here, so a caller can place the container out of range; events fire
// as for any other move.
void ScrollView::setInnerContainerPosition(const Vec2& p) { setInnerPositionNotify(p); }

// The callback is copied so that a listener may replace or clear it while it runs, and self holds
// a reference to the view for the length of the call.
void ScrollView::fireEvent(ScrollEventType type) {
    if (!eventCallback_) return;
    auto cb = eventCallback_;
    auto self = selfPtr();
    callGuarded("scroll view listener", [&] { cb(self, type); });
}

// End events fire on arrival, not while resting there: with a lower limit of -700, going from -650
// to -700 fires ScrollToTop, and moving further past it does not fire it again.
void ScrollView::setInnerPositionNotify(const Vec2& p) {
    const Vec2 old = inner_->getPosition();
    if (old == p) return;
    inner_->setPosition(p);
    fireEvent(ScrollEventType::ContainerMoved);
    // Read after ContainerMoved, since its listener may have resized the content and so changed
    // the range.
    const Vec2 lo = minOffset();
    if (scrollsY()) {
        if (p.y <= lo.y && old.y > lo.y) fireEvent(ScrollEventType::ScrollToTop);
        if (p.y >= 0 && old.y < 0) fireEvent(ScrollEventType::ScrollToBottom);
    }
    if (scrollsX()) {
        if (p.x >= 0 && old.x < 0) fireEvent(ScrollEventType::ScrollToLeft);
        if (p.x <= lo.x && old.x > lo.x) fireEvent(ScrollEventType::ScrollToRight);
    }
}

// Movement on an axis that does not scroll is dropped. Scrolling fires even when the position
// stays put, for instance when dragging against an end with bounce off.
void ScrollView::moveInner(const Vec2& delta) {
    Vec2 d{scrollsX() ? delta.x : 0.0, scrollsY() ? delta.y : 0.0};
    Vec2 p = inner_->getPosition() + d;
    if (!bounce_) {
        p = clampOffset(p);
    } else {
        // Past the ends the container follows the finger at half speed, and
        // never further than half the view.
        const Vec2 lo = minOffset();
        const Size& view = getContentSize();
        // The part of a move that lies past an end counts half, added to the overshoot already
        // there. From 0, a move of 20 lands at 10; another 20 gives value 30 and lands at 10 + 20
        // * 0.5 = 20.
        auto resist = [](double value, double oldValue, double low, double limit) {
            if (value > 0) {
                double over = std::max(0.0, oldValue);
                return std::min(over + (value - std::max(oldValue, 0.0)) * 0.5, limit);
            }
            if (value < low) {
                double over = std::min(0.0, oldValue - low);
                return low + std::max(over + (value - std::min(oldValue, low)) * 0.5, -limit);
            }
            return value;
        };
        const Vec2 old = inner_->getPosition();
        p.x = resist(p.x, old.x, lo.x, view.width / 2);
        p.y = resist(p.y, old.y, lo.y, view.height / 2);
    }
    setInnerPositionNotify(p);
    fireEvent(ScrollEventType::Scrolling);
}

// Replaces any scroll in progress. With no duration the target is reached at once, and the end
// event and hook run before this returns; this also keeps a zero out of the division by
// autoDuration_.
void ScrollView::startAutoScroll(const Vec2& target, double seconds) {
    stopAutoScroll();
    if (seconds <= 0) {
        setInnerPositionNotify(target);
        fireEvent(ScrollEventType::AutoscrollEnded);
        onAutoScrollEnded();
        return;
    }
    autoScrolling_ = true;
    autoFrom_ = inner_->getPosition();
    autoTo_ = target;
    autoTime_ = 0;
    autoDuration_ = seconds;
    autoHandle_ = scheduleUpdate([this](double dt) {
        autoTime_ += dt;
        const double t = std::min(1.0, autoTime_ / autoDuration_);
        // Cubic ease-out: halfway through the time, 1 - 0.5^3 = 0.875 of the way is done.
        const double eased = 1.0 - std::pow(1.0 - t, 3.0);
        // The last step uses the target itself, so rounding in the interpolation cannot leave the
        // container slightly off.
        setInnerPositionNotify(t >= 1.0 ? autoTo_ : Vec2::lerp(autoFrom_, autoTo_, eased));
        if (t >= 1.0) {
            // Stop before telling anyone: a listener or the hook may start a new scroll, which a
            // later stop would kill.
            stopAutoScroll();
            fireEvent(ScrollEventType::AutoscrollEnded);
            onAutoScrollEnded();
        }
    });
}

// Harmless when nothing is running, as handle 0 means no timer. An interrupted scroll sends no
// AutoscrollEnded.
void ScrollView::stopAutoScroll() {
    if (autoHandle_) unschedule(autoHandle_);
    autoHandle_ = 0;
    autoScrolling_ = false;
}

void ScrollView::jumpToTop() { jumpToPercentVertical(0); }
void ScrollView::jumpToBottom() { jumpToPercentVertical(100); }
void ScrollView::jumpToLeft() { jumpToPercentHorizontal(0); }
void ScrollView::jumpToRight() { jumpToPercentHorizontal(100); }

// The vertical axis is flipped, because the top is the lowest position: with a lower limit of
// -700, 0 percent gives -700, 25 gives -525 and 100 gives 0.
void ScrollView::jumpToPercentVertical(double percent) {
    stopAutoScroll();
    const double p = std::clamp(percent, 0.0, 100.0) / 100.0;
    setInnerPositionNotify({inner_->getPositionX(), minOffset().y * (1.0 - p)});
}

void ScrollView::jumpToPercentHorizontal(double percent) {
    stopAutoScroll();
    const double p = std::clamp(percent, 0.0, 100.0) / 100.0;
    setInnerPositionNotify({minOffset().x * p, inner_->getPositionY()});
}

void ScrollView::scrollToTop(double s) { scrollToPercentVertical(0, s); }
void ScrollView::scrollToBottom(double s) { scrollToPercentVertical(100, s); }
void ScrollView::scrollToLeft(double s) { scrollToPercentHorizontal(0, s); }
void ScrollView::scrollToRight(double s) { scrollToPercentHorizontal(100, s); }

void ScrollView::scrollToPercentVertical(double percent, double seconds) {
    const double p = std::clamp(percent, 0.0, 100.0) / 100.0;
    startAutoScroll({inner_->getPositionX(), minOffset().y * (1.0 - p)}, seconds);
}

void ScrollView::scrollToPercentHorizontal(double percent, double seconds) {
    const double p = std::clamp(percent, 0.0, 100.0) / 100.0;
    startAutoScroll({minOffset().x * p, inner_->getPositionY()}, seconds);
}

// Inverse of the jump: -525 with a limit of -700 gives 25. Content that fits reports 0, which also
// avoids dividing by zero.
double ScrollView::getScrolledPercentVertical() const {
    const double lo = minOffset().y;
    return lo >= 0 ? 0.0 : std::clamp((1.0 - inner_->getPositionY() / lo) * 100.0, 0.0, 100.0);
}

double ScrollView::getScrolledPercentHorizontal() const {
    const double lo = minOffset().x;
    return lo >= 0 ? 0.0 : std::clamp(inner_->getPositionX() / lo * 100.0, 0.0, 100.0);
}

// sender is the inside widget that had the touch first, or null when the view was touched itself.
// It is held weakly, so it may go away during the drag.
void ScrollView::startTracking(const Touch& touch, Widget* sender) {
    trackingTouch_ = touch.id;
    dragging_ = false;
    startPoint_ = lastPoint_ = touch.location;
    sender_.reset();
    samples_.clear();
    if (sender) sender_ = std::static_pointer_cast<Widget>(sender->shared_from_this());
}

void ScrollView::trackMove(const Touch& touch) {
    const Vec2 local = convertToNodeSpace(touch.location);
    if (!dragging_) {
        const Vec2 moved = touch.location - startPoint_;
        // Only travel along the scrolling axis counts, so a sideways swipe does not start a
        // vertical scroll.
        const double along = direction_ == ScrollDirection::Vertical     ? std::fabs(moved.y)
                             : direction_ == ScrollDirection::Horizontal ? std::fabs(moved.x)
                                                                         : moved.length();
        if (along < kDragThreshold) return;
        dragging_ = true;
        stopAutoScroll();
        if (auto sender = sender_.lock()) sender->cancelTouch(touch);
        fireEvent(ScrollEventType::ScrollingBegan);
        // The drag takes effect from where the finger went down.
        moveInner(local - convertToNodeSpace(startPoint_));
    } else {
        moveInner(local - convertToNodeSpace(lastPoint_));
    }
    lastPoint_ = touch.location;
    samples_.push_back({Director::getInstance().getTotalFrames(), inner_->getPosition()});
    // Six samples are enough, since handleRelease looks back no more than five frames.
    if (samples_.size() > 6) samples_.erase(samples_.begin());
}

// The tracking state is cleared before any event, so listeners see the drag as over. handleRelease
// runs after a plain tap too; there are no samples then, but a container out of range is still
// sent back.
void ScrollView::endTracking() {
    trackingTouch_ = -1;
    sender_.reset();
    const bool wasDragging = dragging_;
    dragging_ = false;
    if (wasDragging) fireEvent(ScrollEventType::ScrollingEnded);
    handleRelease();
}

void ScrollView::handleRelease() {
    const Vec2 p = inner_->getPosition();
    const Vec2 in = clampOffset(p);
    if (in == p) {
        // Speed over the last few frames; moves that all came within one
        // frame tell nothing about speed.
        if (!inertia_ || samples_.empty()) return;
        const std::uint64_t now = Director::getInstance().getTotalFrames();
        const Sample* from = nullptr;
        // Takes the oldest sample from the last five frames. One from the current frame is
        // skipped, as it would make the time zero.
        for (const auto& s : samples_)
            if (now - s.frame <= 5 && now > s.frame) {
                from = &s;
                break;
            }
        samples_.clear();
        if (!from) return;
        const double seconds = static_cast<double>(now - from->frame) * Director::getInstance().getAnimationInterval();
        // With 60 frames a second, 50 units in 5 frames is 600 units per second, which glides 150
        // units unless an end comes first.
        const Vec2 velocity = (p - from->position) / seconds;
        if (velocity.length() < kFlickSpeed) return;
        const Vec2 target = clampOffset(p + velocity * kGlideReach);
        if (target != p) startAutoScroll(target, kGlideTime);
        return;
    }
    const Vec2 lo = minOffset();
    // A diagonal drag can overshoot on both axes, so one release may send two bounce events before
    // the spring-back starts.
    if (p.y > 0) fireEvent(ScrollEventType::BounceBottom);
    if (p.y < lo.y) fireEvent(ScrollEventType::BounceTop);
    if (p.x > 0) fireEvent(ScrollEventType::BounceLeft);
    if (p.x < lo.x) fireEvent(ScrollEventType::BounceRight);
    startAutoScroll(in, kBounceTime);
}

bool ScrollView::onTouchBegan(const Touch& touch) {
    // A touch already handed up by a widget inside is not claimed twice.
    if (trackingTouch_ == touch.id) return false;
    if (!Layout::onTouchBegan(touch)) return false;
    startTracking(touch, nullptr);
    return true;
}

void ScrollView::onTouchMoved(const Touch& touch) {
    Layout::onTouchMoved(touch);
    if (touch.id == trackingTouch_) trackMove(touch);
}

void ScrollView::onTouchEnded(const Touch& touch) {
    Layout::onTouchEnded(touch);
    if (touch.id == trackingTouch_) endTracking();
}

void ScrollView::onTouchCancelled(const Touch& touch) {
    Layout::onTouchCancelled(touch);
    if (touch.id == trackingTouch_) endTracking();
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget& sender, const Touch& touch) {
    if (!isTouchEnabled() || !isEnabled()) return;
    switch (type) {
    case TouchEventType::Began:
        // A second finger on an inside widget is ignored while a touch is being tracked.
        if (trackingTouch_ < 0 && Node::hitTest(touch.location)) startTracking(touch, &sender);
        break;
    case TouchEventType::Moved:
        if (touch.id == trackingTouch_) trackMove(touch);
        break;
    case TouchEventType::Ended:
    case TouchEventType::Canceled:
        if (touch.id == trackingTouch_) endTracking();
        break;
    }
}

}  // namespace engine
