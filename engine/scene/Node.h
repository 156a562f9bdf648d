#pragma once
// Node: every object of the scene graph.
//
// Ownership. Nodes live in std::shared_ptr; a parent owns its children and
// every other holder keeps a weak_ptr. A node owns what it starts: its
// actions and its touch and key listeners live inside it, and the scheduler
// entries it owns are tied to it by a weak reference. So nothing a node started
// can outlive it: when the node goes, its actions and listeners go with it and
// its timers never fire again. removeFromParent(true) (the default) stops the
// actions and timers of the whole subtree at once, even while something else
// keeps the node alive. Listeners stay with a removed node but are inert until
// it runs again, so a widget moved to another parent keeps its touch handling.
//
// Children. Kept in insertion order (lookups by name and tag, and
// getChildren(), see this order). Drawing and hit testing use the local
// z-order, lower first, and among equal z the order of arrival (a child whose
// z changes counts as arriving anew). Touches go to what is drawn on top
// first: the reverse of the draw order.
//
// Life. A node is running while it is in the tree of the running scene.
// Entering that tree (addChild on a running parent, or the scene starting)
// sets it running and calls onEnter() on it and then, recursively, on its
// children; leaving it calls onExit() on the node and then on its children,
// and clears the running flag. Both happen synchronously inside the call that
// caused them. Re-adding a removed node enters it again. Overrides of
// onEnter()/onExit() need not call the base: the recursion is done here.
// Actions and owned scheduler entries only advance while their node runs.
//
// Geometry. Coordinates are design units with y up. The local transform is
//   translate(position) * rotate(rotation, clockwise) * scale(scaleX, scaleY)
//     * translate(-anchor * contentSize)
// so the anchor point of the content box sits on the position and rotation and
// scale pivot around it. With ignoreAnchorPointForPosition (layers), the
// position places the lower-left corner instead (where it sits before any
// rotation or scale, which still pivot around the anchor). Node space has its
// origin at the lower-left of the content box, so hitTest() does not depend
// on the anchor.
//
// Opacity and colour. getDisplayedOpacity() is the node's opacity multiplied by
// its parent's displayed opacity while the parent cascades (the default), so
// fading a root fades its whole tree. Colour cascades only where a parent
// turns it on (tinting a panel usually should not recolour its contents).
//
// Kinds. A kind derives from Node and overrides what it needs: kindName()
// (always), describeText() for kinds that show text, describeDetail() for
// tree dumps, draw() or visit() for drawing and clipping, onEnter()/onExit(),
// and the virtual setters (content size, visibility, opacity, colour) when it
// must react to them. Make nodes with std::make_shared (or the kind's
// create()); actions, timers and input need the node to be shared-owned.

#include "core/Value.h"
#include "engine/scene/Color3.h"
#include "engine/scene/Rect.h"
#include "engine/scene/Size.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Vec2.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Action;
class KeyListener;
class Renderer;
class TouchListener;

// What a renderer is told about a node it is asked to draw.
struct DrawState {
    Transform world;               // node space to world (design units)
    std::uint8_t opacity = 255;    // displayed opacity
    Color3 color;                  // displayed colour
};

using TimerHandle = std::uint64_t;  // 0 is never a valid handle

class Node : public std::enable_shared_from_this<Node> {
public:
    using Ptr = std::shared_ptr<Node>;

    static constexpr int kInvalidTag = -1;

    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static std::shared_ptr<Node> create();

    // The kind shown by tree dumps and used by renderers ("Node", "Sprite",
    // ...); every kind overrides it.
    virtual std::string kindName() const { return "Node"; }
    // The text a label kind shows; nothing for kinds without text.
    virtual std::optional<std::string> describeText() const { return std::nullopt; }
    // Extra per-kind detail for tree dumps ("file=a.png"); "" for none.
    virtual std::string describeDetail() const { return {}; }

    // --- Tree -------------------------------------------------------------
    // Adds a child. A child that still has a parent is moved (without
    // clean-up, so it keeps its actions). Adding a node to itself or to one
    // of its descendants is refused and logged.
    void addChild(const Ptr& child);
    void addChild(const Ptr& child, int localZOrder);
    void addChild(const Ptr& child, int localZOrder, int tag);
    void addChild(const Ptr& child, int localZOrder, std::string_view name);

    void removeChild(const Ptr& child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(std::string_view name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    // Detaches this node from its parent. The caller's reference (if any)
    // keeps it alive; with cleanup its subtree's actions, owned scheduler
    // entries and listeners are stopped.
    void removeFromParent(bool cleanup = true);
    // Stops all actions and owned scheduler entries of the subtree.
    void cleanup();

    // Children in insertion order.
    const std::vector<Ptr>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    // Direct children only; the first in insertion order wins.
    Ptr getChildByTag(int tag) const;
    Ptr getChildByName(std::string_view name) const;
    // The parent, or null. A parent outlives its attached children.
    Node* getParent() const { return parent_; }
    Ptr getParentPtr() const;
    // Children in draw order (z, then arrival). The list is kept between
    // calls and re-sorted only after the children or their z change, so it
    // is valid until the next change of this node's children.
    const std::vector<Node*>& childrenInDrawOrder() const;

    // --- Identity ---------------------------------------------------------
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& getName() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int getLocalZOrder() const { return localZ_; }
    void setLocalZOrder(int z);

    // --- Geometry ---------------------------------------------------------
    const Vec2& getPosition() const { return position_; }
    void setPosition(const Vec2& p) { position_ = p; transformDirty_ = true; }
    void setPosition(double x, double y) { position_ = {x, y}; transformDirty_ = true; }
    double getPositionX() const { return position_.x; }
    double getPositionY() const { return position_.y; }
    void setPositionX(double x) { position_.x = x; transformDirty_ = true; }
    void setPositionY(double y) { position_.y = y; transformDirty_ = true; }

    const Vec2& getAnchorPoint() const { return anchor_; }
    void setAnchorPoint(const Vec2& a) { anchor_ = a; transformDirty_ = true; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; transformDirty_ = true; }

    const Size& getContentSize() const { return contentSize_; }
    // Overrides must end in this one: the node's transform depends on it.
    virtual void setContentSize(const Size& s) { contentSize_ = s; transformDirty_ = true; }

    // getScale() answers scaleX (the two agree unless set apart).
    double getScale() const { return scaleX_; }
    double getScaleX() const { return scaleX_; }
    double getScaleY() const { return scaleY_; }
    void setScale(double s) { scaleX_ = scaleY_ = s; transformDirty_ = true; }
    void setScale(double sx, double sy) { scaleX_ = sx; scaleY_ = sy; transformDirty_ = true; }
    void setScaleX(double s) { scaleX_ = s; transformDirty_ = true; }
    void setScaleY(double s) { scaleY_ = s; transformDirty_ = true; }

    // Degrees, clockwise positive.
    double getRotation() const { return rotation_; }
    void setRotation(double degrees) { rotation_ = degrees; transformDirty_ = true; }

    // Parent space from node space. Kept from one call to the next and made
    // again only after one of the setters above changed what it depends on,
    // so a still node costs nothing per frame.
    const Transform& getNodeToParentTransform() const;
    // World from node space, through every ancestor.
    Transform getNodeToWorldTransform() const;
    Transform getWorldToNodeTransform() const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    // The position in world coordinates (where the anchor sits on screen).
    Vec2 getWorldPosition() const;
    // The content box in the parent's space.
    Rect getBoundingBox() const;
    // The content box in world space (its axis-aligned hull when rotated).
    Rect getWorldBoundingBox() const;
    // True when the world point lies in the content box, edges included.
    // The anchor plays no part.
    virtual bool hitTest(const Vec2& worldPoint) const;

    // --- Look -------------------------------------------------------------
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool v) { visible_ = v; }
    // Visible, and so are all its ancestors.
    bool isVisibleInTree() const;

    std::uint8_t getOpacity() const { return opacity_; }
    virtual void setOpacity(std::uint8_t o) { opacity_ = o; }
    std::uint8_t getDisplayedOpacity() const;
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }

    const Color3& getColor() const { return color_; }
    virtual void setColor(const Color3& c) { color_ = c; }
    Color3 getDisplayedColor() const;
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }

    // --- Life -------------------------------------------------------------
    bool isRunning() const { return running_; }
    // Hooks; the engine does the recursion, overrides need not call these.
    virtual void onEnter() {}
    virtual void onExit() {}

    // --- Attributes ---------------------------------------------------------
    // A small record for the few flags and values callers attach to nodes
    // (made on first use; absent until then). Setting absent removes a key.
    core::Value getAttribute(std::string_view key) const { return attributes_.get(key); }
    void setAttribute(std::string key, core::Value value);
    bool hasAttribute(std::string_view key) const { return attributes_.has(key); }
    const core::Value& attributes() const { return attributes_; }

    // --- Actions ----------------------------------------------------------
    // Starts the action on this node at once (its start values are read now)
    // and returns it. It advances each frame while the node runs. An action
    // already running elsewhere is refused (null is returned).
    std::shared_ptr<Action> runAction(std::shared_ptr<Action> action);
    void stopAllActions();
    void stopAction(const std::shared_ptr<Action>& action);
    // Stops the first running action with that tag.
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    // The first running (not finished, not stopped) action with that tag.
    std::shared_ptr<Action> getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- Scheduling (entries owned by this node) ---------------------------
    // Entries run only while the node runs and go with it (see Scheduler), so
    // callbacks may capture `this`. These return 0 for a node that is not held
    // by a shared_ptr.
    // Every frame with the frame's dt.
    TimerHandle scheduleUpdate(std::function<void(double dt)> fn);
    // Every interval seconds, first after one interval.
    TimerHandle schedule(std::function<void(double dt)> fn, double interval);
    // Once, after delay seconds.
    TimerHandle scheduleOnce(std::function<void()> fn, double delay);
    void unschedule(TimerHandle handle);
    void unscheduleAll();

    // --- Input ------------------------------------------------------------
    // Listeners live in the node; they are asked only while it runs and is
    // visible (with its ancestors).
    void addTouchListener(std::shared_ptr<TouchListener> listener);
    void removeTouchListener(const std::shared_ptr<TouchListener>& listener);
    void removeAllTouchListeners();
    const std::vector<std::shared_ptr<TouchListener>>& getTouchListeners() const { return touchListeners_; }
    void addKeyListener(std::shared_ptr<KeyListener> listener);
    void removeKeyListener(const std::shared_ptr<KeyListener>& listener);
    const std::vector<std::shared_ptr<KeyListener>>& getKeyListeners() const { return keyListeners_; }

    // --- Drawing ----------------------------------------------------------
    // Walks the subtree in draw order: children with z < 0, the node itself,
    // then the rest. `self` is this node's own state (stateForChild() gives
    // each child's). Invisible nodes are skipped with their subtrees. Kinds
    // that clip override this to bracket the walk with Renderer::pushClip.
    virtual void visit(Renderer& renderer, const DrawState& self);
    // Draws the node alone. The default hands it to the renderer, which asks
    // kindName() and casts to the kinds it knows.
    virtual void draw(Renderer& renderer, const DrawState& self);
    // The state of a child of this node, given this node's state.
    DrawState stateForChild(const Node& child, const DrawState& self) const;
    // This node's state computed from its ancestors (for starting a walk
    // anywhere in the tree).
    DrawState computeDrawState() const;

protected:
    // Sets the subtree running and calls the enter hooks (roots only: a
    // Scene starting; everything else enters through addChild).
    void enterTree();
    // Calls the exit hooks of the subtree and clears its running flags.
    void exitTree();

private:
    friend class ActionManager;

    void insertChild(const Ptr& child, int z);
    void detachChild(std::size_t index, bool cleanup);
    void cleanupSelf();
    void markOrderDirty() { orderDirty_ = true; }
    void registerWithActionManager();
    // Advances this node's actions; true when one of them has ended (so the
    // manager sweeps after its pass).
    bool stepActions(double dt, std::uint64_t phase);
    void compactActions();
    // Tells the manager stepping this node that an action ended outside its
    // pass, so it sweeps after the next one.
    void noteActionEnded();

    // What every frame's walk reads comes first and together, so visiting a
    // node touches as few cache lines as possible.
    mutable Transform localTransform_;
    mutable bool transformDirty_ = true;
    mutable bool orderDirty_ = false;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    bool cascadeOpacity_ = true;
    bool cascadeColor_ = false;
    Color3 color_;
    int localZ_ = 0;
    std::vector<Ptr> children_;
    mutable std::vector<Node*> drawOrder_;
    // Then what the action pass reads, and what a changed transform is made of.
    bool running_ = false;
    bool steppingActions_ = false;
    std::vector<std::shared_ptr<Action>> actions_;
    Vec2 position_;
    Vec2 anchor_;
    bool ignoreAnchor_ = false;
    Size contentSize_;
    double scaleX_ = 1.0;
    double scaleY_ = 1.0;
    double rotation_ = 0.0;

    Node* parent_ = nullptr;
    std::uint64_t arrival_ = 0;

    int tag_ = kInvalidTag;
    std::string name_;

    core::Value attributes_;

    std::uint64_t actionManagerId_ = 0;  // the manager this node is registered with

    std::vector<std::shared_ptr<TouchListener>> touchListeners_;
    std::vector<std::shared_ptr<KeyListener>> keyListeners_;
};

}  // namespace engine
