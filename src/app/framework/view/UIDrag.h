#pragma once
// UIDrag: a full-screen layer that drags objects between the boxes of its
// drag items, like items between the slots of a bag.
//
// A touch that goes down on a box holding an object (and on no hinder node)
// picks the object up, unless the up-before callback refuses; the first
// move lifts it into this layer, and it follows the finger from then on,
// keeping the point where it was grabbed under the finger. Lifting the
// finger over another box drops it there when the down-before callback
// agrees: into an empty box, or, in swap mode, into an occupied one whose
// object goes back to the dragged object's box. Otherwise the object goes
// back into its own box; a drop on its own box or outside every other box
// also tells the down-before callback with no target (its answer is
// ignored). A cancelled touch puts the object back in its box.
//
// Mirror mode: the dragged object is shown half-transparent (opacity 150)
// and a box with a factory shows a fresh copy while its object is away.
// When the object comes back, the copy goes, so the box never shows two.
//
// The layer swallows touches only while a drag is under way, so touches
// elsewhere reach what lies below.

#include "app/framework/view/UIDragItem.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

#include <functional>
#include <memory>
#include <vector>

namespace app {

class UIDrag : public engine::Widget {
public:
    using Ptr = std::shared_ptr<UIDrag>;
    using Point = engine::Vec2;
    using UpBefore = std::function<bool(const UIDragItem::Ptr& item, const Point& point)>;
    using UpAfter = std::function<void(const UIDragItem::Ptr& item, const Point& point)>;
    using MoveBefore = std::function<void(const UIDragItem::Ptr& item, const Point& point)>;
    using Move = std::function<void(const UIDragItem::Ptr& item, const engine::Node::Ptr& obj,
                                    const Point& worldPoint, const Point& layerPoint)>;
    // `target` is none for a drop on the own box or outside every box.
    using DownBefore = std::function<bool(const UIDragItem::Ptr& item, const UIDragItem::Ptr& target,
                                          const Point& point)>;
    using DownAfter = std::function<void(const UIDragItem::Ptr& item, const UIDragItem::Ptr& target,
                                         const Point& point)>;

    static Ptr create(const std::vector<UIDragItem::Ptr>& items = {});

    UIDrag();
    std::string kindName() const override { return "UIDrag"; }

    void setOnDragUpBeforeEvent(UpBefore fn) { onDragUpBefore_ = std::move(fn); }
    void setOnDragUpAfterEvent(UpAfter fn) { onDragUpAfter_ = std::move(fn); }
    void setOnDragMoveBeforeEvent(MoveBefore fn) { onDragMoveBefore_ = std::move(fn); }
    void setOnDragMoveEvent(Move fn) { onDragMove_ = std::move(fn); }
    void setOnDragDownBeforeEvent(DownBefore fn) { onDragDownBefore_ = std::move(fn); }
    void setOnDragDownAfterEvent(DownAfter fn) { onDragDownAfter_ = std::move(fn); }

    void addDragList(const std::vector<UIDragItem::Ptr>& items);
    UIDragItem::Ptr addDragItem(const UIDragItem::Ptr& item);
    UIDragItem::Ptr addDragItem(const engine::Node::Ptr& box, const engine::Node::Ptr& obj,
                                std::optional<int> group = std::nullopt, std::optional<int> z = std::nullopt);
    // A hinder blocks while it is on the scene and shown.
    void addHinder(const engine::Node::Ptr& node);
    // The first item of that box, or none.
    UIDragItem::Ptr find(const engine::Node::Ptr& box) const;
    // Clears every item's object, forgets items and hinders, removes every child.
    void removeDragAll();
    const std::vector<UIDragItem::Ptr>& getDragItems() const { return _dragItems; }

    // True when the world point lies on the scroll view's scrolled content
    // but outside its visible rectangle.
    static bool handler_ScrollView(const engine::ScrollView& scroll, const Point& point);

    // The grab offset of the current drag, in this layer's space.
    const Point& getInnerPoint() const { return _beanPoint; }
    bool isDragging() const { return _currentDragItem != nullptr; }

    bool isExchangeModel = false;
    bool isISOModel = false;

protected:
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override;

private:
    void lift();
    // Puts the dragged object back in its own box (dropping a mirror copy).
    void returnHome();
    void endDrag();

    std::vector<UIDragItem::Ptr> _dragItems;
    std::vector<std::weak_ptr<engine::Node>> _hinderList;
    UIDragItem::Ptr _currentDragItem;
    engine::Node::Ptr _currentDragObj;
    bool _isOnBean = false;
    Point _beanPoint;

    UpBefore onDragUpBefore_;
    UpAfter onDragUpAfter_;
    MoveBefore onDragMoveBefore_;
    Move onDragMove_;
    DownBefore onDragDownBefore_;
    DownAfter onDragDownAfter_;
};

} // namespace app
