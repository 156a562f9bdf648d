#pragma once
// ScrollView: a clipping view onto a larger inner container that the finger
// drags, vertically, horizontally or both.
//
// Children go into the inner container: addChild and removeAllChildren on a
// scroll view work on it (through a Node pointer they reach the view itself).
// The
// inner container's lower-left corner moves between (view - inner) and 0 on
// each scrolling axis; a new view shows the top (or the left). With bounce the
// container can be dragged past its ends and springs back when released.
//
// Flicks. With inertia on (the default), a release while the content was
// still moving over the last few frames lets it glide on and slow down,
// stopping at the ends.
//
// Widgets inside hand their touches up to the view (see Widget); once the
// finger has moved more than a few units along a scrolling axis the view takes
// the touch over and the widget gets a cancel, so a drag that starts on a
// button scrolls.

#include "engine/ui/Layout.h"

#include <functional>
#include <string_view>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

enum class ScrollDirection { Vertical, Horizontal, Both };

enum class ScrollEventType {
    ScrollToTop,
    ScrollToBottom,
    ScrollToLeft,
    ScrollToRight,
    Scrolling,
    BounceTop,
    BounceBottom,
    BounceLeft,
    BounceRight,
    ContainerMoved,
    ScrollingBegan,
    ScrollingEnded,
    AutoscrollEnded
};

class ScrollView : public Layout {
public:
    using EventCallback = std::function<void(const Widget::Ptr& sender, ScrollEventType type)>;

    // How far (world units) a finger moves before a drag counts as scrolling.
    static constexpr double kDragThreshold = 8.0;
    // Seconds a release takes to spring back into range.
    static constexpr double kBounceTime = 0.3;
    // Slower releases than this (units per second) do not glide.
    static constexpr double kFlickSpeed = 100.0;
    // How far a glide carries: this many seconds of the release speed.
    static constexpr double kGlideReach = 0.25;
    static constexpr double kGlideTime = 0.6;

    ScrollView();
    static std::shared_ptr<ScrollView> create();
    std::string kindName() const override { return "ScrollView"; }

    void setDirection(ScrollDirection d) { direction_ = d; }
    ScrollDirection getDirection() const { return direction_; }
    const std::shared_ptr<Layout>& getInnerContainer() const { return inner_; }
    void addChild(const Node::Ptr& child) { inner_->addChild(child); }
    void addChild(const Node::Ptr& child, int z) { inner_->addChild(child, z); }
    void addChild(const Node::Ptr& child, int z, int tag) { inner_->addChild(child, z, tag); }
    void addChild(const Node::Ptr& child, int z, std::string_view name) { inner_->addChild(child, z, name); }
    void removeAllChildren(bool cleanup = true) { inner_->removeAllChildren(cleanup); }
    // Never smaller than the view on any axis.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const { return inner_->getContentSize(); }
    const Vec2& getInnerContainerPosition() const { return inner_->getPosition(); }
    void setInnerContainerPosition(const Vec2& p);
    void setContentSize(const Size& s) override;

    void setBounceEnabled(bool on) { bounce_ = on; }
    bool isBounceEnabled() const { return bounce_; }
    void setScrollBarEnabled(bool on) { scrollBar_ = on; }
    bool isScrollBarEnabled() const { return scrollBar_; }
    void setInertiaScrollEnabled(bool on) { inertia_ = on; }
    bool isInertiaScrollEnabled() const { return inertia_; }

    void addEventListener(EventCallback cb) { eventCallback_ = std::move(cb); }

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    // 0 is the top (left), 100 the bottom (right).
    void jumpToPercentVertical(double percent);
    void jumpToPercentHorizontal(double percent);
    void scrollToTop(double seconds);
    void scrollToBottom(double seconds);
    void scrollToLeft(double seconds);
    void scrollToRight(double seconds);
    void scrollToPercentVertical(double percent, double seconds);
    void scrollToPercentHorizontal(double percent, double seconds);
    double getScrolledPercentVertical() const;
    double getScrolledPercentHorizontal() const;

    bool isDragging() const { return dragging_; }
    bool isAutoScrolling() const { return autoScrolling_; }
    void stopAutoScroll();

    void interceptTouchEvent(TouchEventType type, Widget& sender, const Touch& touch) override;

protected:
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;
    bool isScrollingContainer() const override { return true; }

    // The allowed range of the inner container's position.
    Vec2 minOffset() const;
    Vec2 maxOffset() const { return {0, 0}; }
    Vec2 clampOffset(const Vec2& p) const;
    bool scrollsX() const { return direction_ != ScrollDirection::Vertical; }
    bool scrollsY() const { return direction_ != ScrollDirection::Horizontal; }

    void startAutoScroll(const Vec2& target, double seconds);
    void moveInner(const Vec2& delta);
    void fireEvent(ScrollEventType type);
    // What a release does; page views snap to a page instead.
    virtual void handleRelease();
    virtual void onAutoScrollEnded() {}

private:
    void startTracking(const Touch& touch, Widget* sender);
    void trackMove(const Touch& touch);
    void endTracking();
    void setInnerPositionNotify(const Vec2& p);

    ScrollDirection direction_ = ScrollDirection::Vertical;
    std::shared_ptr<Layout> inner_;
    bool bounce_ = true;
    bool scrollBar_ = true;
    bool inertia_ = true;
    EventCallback eventCallback_;

    struct Sample {
        std::uint64_t frame;
        Vec2 position;
    };
    std::vector<Sample> samples_;  // recent container positions while dragging

    int trackingTouch_ = -1;
    bool dragging_ = false;
    Vec2 startPoint_, lastPoint_;
    std::weak_ptr<Widget> sender_;

    bool autoScrolling_ = false;
    Vec2 autoFrom_, autoTo_;
    double autoTime_ = 0, autoDuration_ = 0;
    TimerHandle autoHandle_ = 0;
};

}  // namespace engine
