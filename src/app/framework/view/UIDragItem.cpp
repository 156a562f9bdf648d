/*
 * Places a held object so that its centre falls on the centre of its box, whichever way the two
 * nodes are anchored. The object becomes a sibling of the box, not its child, so both positions
 * are in one parent's space. centreOf and positionForCentre use the same offset, which makes them
 * inverses of each other for a given node.
 */
#include "app/framework/view/UIDragItem.h"

#include "app/base/Debug.h"

namespace app {

namespace {

// From the position to the box centre, for a node placed by its anchor or
// by its lower-left corner.
engine::Vec2 centreOffset(const engine::Node& node) {
    const auto& size = node.getContentSize();
    if (node.isIgnoreAnchorPointForPosition()) {
        return {size.width / 2, size.height / 2};
    }
    const auto& anchor = node.getAnchorPoint();
    // A node of 100 by 40 with its anchor at (0, 1) gives (50, -20), so the centre lies to the
    // right of and below its position.
    return {size.width * (0.5 - anchor.x), size.height * (0.5 - anchor.y)};
}

} // namespace

UIDragItem::UIDragItem(const engine::Node::Ptr& box, std::optional<int> z, std::optional<int> group)
    : dragBox(box) {
    if (z) {
        _z = *z;
    }
    if (group) {
        _group = *group;
    }
}

UIDragItem::Ptr UIDragItem::create(const engine::Node::Ptr& box, const engine::Node::Ptr& obj, std::optional<int> z,
                                   std::optional<int> group) {
    auto item = std::make_shared<UIDragItem>(box, z, group);
    if (obj) {
        item->setDragObj(obj);
    }
    return item;
}

engine::Vec2 UIDragItem::centreOf(const engine::Node& node) {
    return node.getPosition() + centreOffset(node);
}

engine::Vec2 UIDragItem::positionForCentre(const engine::Node& node, const engine::Vec2& centre) {
    return centre - centreOffset(node);
}

UIDragItem& UIDragItem::setDragObj(const engine::Node::Ptr& obj) {
    if (!obj) {
        if (dragObj) {
            dragObj->removeFromParent(false);
        }
        dragObj = nullptr;
        return *this;
    }
    dragObj = obj;
    auto box = dragBox.lock();
    auto parent = box ? box->getParentPtr() : nullptr;
    // The box is held weakly, so this covers a box that is gone as well as one without a parent.
    if (!parent) {
        Debug::logError("UIDragItem: the box has no parent; the object is held but not shown");
        return *this;
    }
    parent->addChild(obj, box->getLocalZOrder() + _z);
    obj->setPosition(positionForCentre(*obj, centreOf(*box)));
    return *this;
}

UIDragItem& UIDragItem::setDragObjFun(ObjectFactory factory) {
    dragObjFun = std::move(factory);
    setDragObj(nullptr);
    // Without a factory this is null, and the item stays empty after the clearing above.
    if (auto obj = cloneDragObj()) {
        setDragObj(obj);
    }
    return *this;
}

engine::Node::Ptr UIDragItem::cloneDragObj() const {
    return dragObjFun ? dragObjFun() : nullptr;
}

} // namespace app
