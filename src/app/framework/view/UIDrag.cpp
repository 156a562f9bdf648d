/*
 * Runs drag and drop between boxes on a window-sized touch layer. onTouchBegan picks an object and
 * records the grip, the first onTouchMoved lifts it out of its parent into this layer, and
 * onTouchEnded drops it into an empty box, swaps it with another or sends it home.
 * _currentDragItem and _currentDragObj carry the drag between those calls until endDrag clears
 * them. Callbacks run through ask, whose answer can refuse a step, or through tell, which only
 * reports.
 */
#include "app/framework/view/UIDrag.h"

#include "app/base/Debug.h"
#include "engine/scene/Director.h"

#include <exception>

namespace app {

namespace {

// A failing callback is logged; a failing veto counts as a refusal, so a
// broken callback can never leave an object half moved.
template <typename Fn, typename... Args> bool ask(const char* what, const Fn& fn, const Args&... args) {
    // With no callback set the answer is yes.
    if (!fn) {
        return true;
    }
    try {
        return fn(args...);
    } catch (const std::exception& e) {
        Debug::logError("UIDrag: %s failed: %s", what, e.what());
    } catch (...) {
        Debug::logError("UIDrag: %s failed", what);
    }
    return false;
}

// A failure is logged and the drag carries on, since an exception leaving here would cut a move or
// a drop off halfway.
template <typename Fn, typename... Args> void tell(const char* what, const Fn& fn, const Args&... args) {
    if (!fn) {
        return;
    }
    try {
        fn(args...);
    } catch (const std::exception& e) {
        Debug::logError("UIDrag: %s failed: %s", what, e.what());
    } catch (...) {
        Debug::logError("UIDrag: %s failed", what);
    }
}

bool onBox(const UIDragItem::Ptr& item, const engine::Vec2& point) {
    auto box = item ? item->getDragBox() : nullptr;
    return box && box->hitTest(point);
}

} // namespace

UIDrag::UIDrag() {
    setAnchorPoint({0, 0});
    setContentSize(engine::Director::getInstance().getWinSize());
    setTouchEnabled(true);
    // While idle the layer lets touches through to what lies beneath; swallowing is switched on
    // only for a pick-up.
    setSwallowTouches(false);
}

UIDrag::Ptr UIDrag::create(const std::vector<UIDragItem::Ptr>& items) {
    auto layer = std::make_shared<UIDrag>();
    layer->addDragList(items);
    return layer;
}

void UIDrag::addDragList(const std::vector<UIDragItem::Ptr>& items) {
    for (const auto& item : items) {
        addDragItem(item);
    }
}

UIDragItem::Ptr UIDrag::addDragItem(const UIDragItem::Ptr& item) {
    // Null items are kept out because the loops over _dragItems use each entry unchecked.
    if (item) {
        _dragItems.push_back(item);
    }
    return item;
}

UIDragItem::Ptr UIDrag::addDragItem(const engine::Node::Ptr& box, const engine::Node::Ptr& obj,
                                    std::optional<int> group, std::optional<int> z) {
    if (!box) {
        Debug::logError("UIDrag:addDragItem() - no box");
        return nullptr;
    }
    return addDragItem(UIDragItem::create(box, obj, z, group));
}

void UIDrag::addHinder(const engine::Node::Ptr& node) {
    if (node) {
        _hinderList.push_back(node);
    }
}

UIDragItem::Ptr UIDrag::find(const engine::Node::Ptr& box) const {
    for (const auto& item : _dragItems) {
        if (box && item->getDragBox() == box) {
            return item;
        }
    }
    return nullptr;
}

void UIDrag::removeDragAll() {
    for (const auto& item : _dragItems) {
        item->setDragObj(nullptr);
    }
    _dragItems.clear();
    _hinderList.clear();
    _currentDragItem = nullptr;
    _currentDragObj = nullptr;
    setSwallowTouches(false);
    // An object in mid-drag is a child of this layer and no longer of its box, so this is what
    // takes it away.
    removeAllChildren();
}

// True when the point lies on the scrolled content but outside the view's window. For a window
// from (100, 100) sized 200 by 300, content under (150, 420) gives true, while the edge at y = 400
// still counts as visible.
bool UIDrag::handler_ScrollView(const engine::ScrollView& scroll, const Point& point) {
    const auto& inner = scroll.getInnerContainer();
    // The content's own box: the view's clipping is what this asks about.
    if (!inner || !inner->engine::Node::hitTest(point)) {
        return false;
    }
    const engine::Vec2 lowerLeft = scroll.convertToWorldSpace({0, 0});
    const auto& size = scroll.getContentSize();
    const bool visible = point.x >= lowerLeft.x && point.x <= lowerLeft.x + size.width && point.y >= lowerLeft.y &&
                         point.y <= lowerLeft.y + size.height;
    return !visible;
}

bool UIDrag::onTouchBegan(const engine::Touch& touch) {
    const Point& point = touch.location;
    // One drag at a time: a second finger picks nothing up.
    if (_currentDragItem) {
        return false;
    }
    for (const auto& weak : _hinderList) {
        auto hinder = weak.lock();
        // Only a hinder that is on the scene and shown blocks the touch; a destroyed one fails the
        // lock and blocks nothing.
        if (hinder && hinder->isRunning() && hinder->isVisibleInTree() && hinder->hitTest(point)) {
            return false;
        }
    }
    for (const auto& item : _dragItems) {
        const auto& obj = item->getDragObj();
        if (!obj || !onBox(item, point)) {
            continue;
        }
        // Switched on before the callback is asked. A refusal moves on to the next item under the
        // finger, and the line after the loop switches it off if none is picked up.
        setSwallowTouches(true);
        if (!ask("up-before", onDragUpBefore_, item, point)) {
            continue;
        }
        _currentDragItem = item;
        _currentDragObj = obj;
        // Marks an object picked up but not yet lifted, so a tap without movement never takes it
        // out of its parent.
        _isOnBean = true;
        // Where the object sits, in this layer's space: the finger keeps its
        // grip on the same point of the object while dragging.
        Point objInLayer = obj->getPosition();
        if (auto parent = obj->getParentPtr()) {
            objInLayer = convertToNodeSpace(parent->convertToWorldSpace(obj->getPosition()));
        }
        // A finger at (130, 90) on an object at (100, 80) gives the grip (30, 10); moving to (200,
        // 100) then puts the object at (170, 90).
        _beanPoint = convertToNodeSpace(point) - objInLayer;
        tell("up-after", onDragUpAfter_, item, point);
        return true;
    }
    setSwallowTouches(false);
    return false;
}

void UIDrag::lift() {
    auto obj = _currentDragObj;  // alive across the move
    Point inLayer = obj->getPosition();
    // The position must be converted while the object still has its parent, so this comes before
    // the removal.
    if (auto parent = obj->getParentPtr()) {
        inLayer = convertToNodeSpace(parent->convertToWorldSpace(obj->getPosition()));
    }
    obj->removeFromParent(false);
    addChild(obj);
    obj->setPosition(inLayer);
    if (isISOModel) {
        obj->setOpacity(150);
        if (_currentDragItem->getDragObjFun()) {
            // The box gets a copy to show while the original travels. From here on the item holds
            // something other than the dragged object, which returnHome and onTouchEnded test for.
            _currentDragItem->setDragObj(_currentDragItem->cloneDragObj());
        }
    }
}

void UIDrag::onTouchMoved(const engine::Touch& touch) {
    if (!_currentDragItem || !_currentDragObj) {
        return;
    }
    const Point layerPoint = convertToNodeSpace(touch.location) - _beanPoint;
    if (_isOnBean) {
        tell("move-before", onDragMoveBefore_, _currentDragItem, touch.location);
        lift();
        _isOnBean = false;
    }
    _currentDragObj->setPosition(layerPoint);
    tell("move", onDragMove_, _currentDragItem, _currentDragObj, touch.location, layerPoint);
}

void UIDrag::returnHome() {
    auto item = _currentDragItem;
    auto obj = _currentDragObj;
    const auto& held = item->getDragObj();
    if (held && held != obj) {
        item->setDragObj(nullptr);  // the mirror copy goes; the original comes back
    }
    // Undoes the 150 that lift sets in the copying mode.
    obj->setOpacity(255);
    item->setDragObj(obj);
}

void UIDrag::onTouchEnded(const engine::Touch& touch) {
    if (!_currentDragItem || !_currentDragObj) {
        endDrag();
        return;
    }
    const Point& point = touch.location;
    auto item = _currentDragItem;
    auto obj = _currentDragObj;
    bool dropped = false;
    bool onOther = false;
    // Loops over a copy of the list because the callbacks may add or remove items.
    for (const auto& target : std::vector<UIDragItem::Ptr>(_dragItems)) {
        if (!onBox(target, point)) {
            continue;
        }
        // Over its own box the search ends, and the object goes home even if a later box also lies
        // under the finger.
        if (target == item) {
            break;
        }
        // Set before the callback is asked, so a refused box is not reported again below as a drop
        // on nothing.
        onOther = true;
        if (!ask("down-before", onDragDownBefore_, item, target, point)) {
            continue;
        }
        if (!target->getDragObj()) {
            obj->setOpacity(255);
            target->setDragObj(obj);
            // Without a copy the source item still names the object that now belongs to the
            // target, so that record is emptied. A copy made by lift stays in the source box.
            if (item->getDragObj() == obj) {
                item->holdOnly(nullptr);
            }
            if (isISOModel) {
                // The factory goes along with the object, so the target can make copies when it is
                // dragged from in turn.
                target->setFactoryOnly(item->getDragObjFun());
            }
            tell("down-after", onDragDownAfter_, item, target, point);
            dropped = true;
            break;
        }
        if (isExchangeModel) {
            // Taken before the target receives the new object, which would otherwise replace the
            // only record of the old one.
            auto other = target->getDragObj();
            const auto& held = item->getDragObj();
            if (held && held != obj) {
                item->setDragObj(nullptr);
            }
            obj->setOpacity(255);
            target->setDragObj(obj);
            item->setDragObj(other);
            if (isISOModel) {
                // The factories change places along with the objects; this one is saved first
                // because the next line overwrites it.
                auto mine = item->getDragObjFun();
                item->setFactoryOnly(target->getDragObjFun());
                target->setFactoryOnly(std::move(mine));
            }
            tell("down-after", onDragDownAfter_, item, target, point);
            dropped = true;
            break;
        }
    }
    if (!dropped) {
        returnHome();
        if (!onOther) {
            // Reports a release over no other box, once the object is home. The answer is ignored,
            // and the callback must accept an empty target.
            ask("down-before", onDragDownBefore_, item, UIDragItem::Ptr(), point);
        }
    }
    endDrag();
}

// A cancelled touch sends the object home without asking or telling any callback.
void UIDrag::onTouchCancelled(const engine::Touch&) {
    if (_currentDragItem && _currentDragObj) {
        returnHome();
    }
    endDrag();
}

void UIDrag::endDrag() {
    _currentDragItem = nullptr;
    _currentDragObj = nullptr;
    _isOnBean = false;
    setSwallowTouches(false);
}

} // namespace app
