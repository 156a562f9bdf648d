#pragma once
// UIDragItem: one box of a drag layer and the object it holds, like a slot
// of a bag and the thing in it.
//
// The box belongs to its parent (the item only looks at it); the item owns
// the object it holds, which it shows in the box's parent, centred on the
// box, at the box's z-order plus the item's z (1: above the box, -1: below).
// A factory makes fresh objects for mirror mode, where a box keeps showing
// one while its object is dragged away.

#include "engine/scene/Node.h"

#include <functional>
#include <memory>
#include <optional>

namespace app {

class UIDragItem : public std::enable_shared_from_this<UIDragItem> {
public:
    using Ptr = std::shared_ptr<UIDragItem>;
    using ObjectFactory = std::function<engine::Node::Ptr()>;

    // An object given is placed at once.
    static Ptr create(const engine::Node::Ptr& box, const engine::Node::Ptr& obj = nullptr,
                      std::optional<int> z = std::nullopt, std::optional<int> group = std::nullopt);

    UIDragItem(const engine::Node::Ptr& box, std::optional<int> z, std::optional<int> group);

    engine::Node::Ptr getDragBox() const { return dragBox.lock(); }
    const engine::Node::Ptr& getDragObj() const { return dragObj; }
    const ObjectFactory& getDragObjFun() const { return dragObjFun; }

    UIDragItem& setGroup(int group) { _group = group; return *this; }
    int getGroup() const { return _group; }
    UIDragItem& setZ(int z) { _z = z; return *this; }
    int getZ() const { return _z; }

    // Given an object: holds it and places it in the box. Given none: takes
    // the held object out of its parent (its actions go on) and holds none.
    UIDragItem& setDragObj(const engine::Node::Ptr& obj);
    // Keeps the factory, drops the held object and places a new one.
    UIDragItem& setDragObjFun(ObjectFactory factory);
    // A new object from the factory, or none without one.
    engine::Node::Ptr cloneDragObj() const;

    // Holds `obj` without placing or removing anything (the drag layer
    // moves objects itself).
    void holdOnly(const engine::Node::Ptr& obj) { dragObj = obj; }
    void setFactoryOnly(ObjectFactory factory) { dragObjFun = std::move(factory); }

    // Where `node` must sit in its parent for its box centre to be `centre`.
    static engine::Vec2 positionForCentre(const engine::Node& node, const engine::Vec2& centre);
    // The centre of the node's box in its parent's space.
    static engine::Vec2 centreOf(const engine::Node& node);

private:
    std::weak_ptr<engine::Node> dragBox;
    engine::Node::Ptr dragObj;
    ObjectFactory dragObjFun;
    int _group = -1;
    int _z = 1;
};

} // namespace app
