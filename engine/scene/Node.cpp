/*
 * Keeps a tree of nodes, moves them in and out of the running state, and works out where and how
 * each is drawn. Adding or removing a child runs the enter or exit hooks inside that call, so
 * hooks can change the tree under the code that called them; loops here therefore copy lists or
 * check the parent again. Actions that end are only marked dead and leave the list in a later
 * sweep. Transforms and draw order are cached behind dirty flags, and visit() hands each child a
 * state built from its parent's.
 */
#include "engine/scene/Node.h"

#include "core/Log.h"
#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/input/KeyListener.h"
#include "engine/input/TouchListener.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <exception>

namespace engine {

namespace {

// One counter serves all nodes, so arrival numbers are unique and comparable under any parent. The
// increment is not synchronised, which ties tree changes to one thread.
std::uint64_t nextArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}

// Product of two values on a 0..255 scale, rounded to nearest. 128 * 127 = 16256; adding 127 and
// dividing by 255 gives 64, where plain truncation would give 63. 255 leaves the other factor
// unchanged.
std::uint8_t multiply(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>((static_cast<unsigned>(a) * b + 127u) / 255u);
}

Color3 multiply(const Color3& a, const Color3& b) {
    return {multiply(a.r, b.r), multiply(a.g, b.g), multiply(a.b, b.b)};
}

// The fields a frame's walk reads lie at the start of the node. Asked for a
// few siblings ahead: one node's work is shorter than the wait for memory.
constexpr std::size_t kAhead = 4;

// Asks for the first 192 bytes in 64-byte steps. A prefetch is only a hint and does not fault, but
// it helps only while the fields visit() reads stay at the front of Node.
void prefetchNode(const Node* n) {
    __builtin_prefetch(n);
    __builtin_prefetch(reinterpret_cast<const char*>(n) + 64);
    __builtin_prefetch(reinterpret_cast<const char*>(n) + 128);
}

// Runs a hook and turns anything it throws into a log line, so the caller's remaining steps still
// happen: exitTree() goes on to clear running_ even when onExit() throws.
template <typename Fn>
void guarded(const Node& node, const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        core::Log::error(std::string("Node '") + node.getName() + "' " + what + " failed: " + e.what());
    } catch (...) {
        core::Log::error(std::string("Node '") + node.getName() + "' " + what + " failed");
    }
}

}  // namespace

Node::Node() = default;

Node::~Node() {
    // Children may outlive us through other owners; they must not point back.
    for (auto& child : children_) child->parent_ = nullptr;
    // Someone else may still hold an action; without this its owner_ would dangle and a later
    // runAction() would read it.
    for (auto& action : actions_) action->owner_ = nullptr;
}

// Shared ownership from the start is what lets weak_from_this() work for actions, timers and
// removeFromParent().
std::shared_ptr<Node> Node::create() { return std::make_shared<Node>(); }

// --- Tree ------------------------------------------------------------------

void Node::addChild(const Ptr& child) { addChild(child, child ? child->localZ_ : 0); }

void Node::addChild(const Ptr& child, int localZOrder, int tag) {
    // Set before the add, so onEnter() and anything it calls already see the tag.
    if (child) child->tag_ = tag;
    addChild(child, localZOrder);
}

void Node::addChild(const Ptr& child, int localZOrder, std::string_view name) {
    if (child) child->name_ = std::string(name);
    addChild(child, localZOrder);
}

void Node::addChild(const Ptr& arg, int localZOrder) {
    if (!arg) {
        core::Log::error("Node::addChild: null child");
        return;
    }
    // The argument may refer into the old parent's list, which changes below.
    Ptr child = arg;
    // Walks from this node up to the root. Meeting the child on the way means it is this node or
    // an ancestor, and attaching it would close a loop that the upward walks could never leave.
    for (const Node* n = this; n; n = n->parent_) {
        if (n == child.get()) {
            core::Log::error("Node::addChild: a node cannot be added under itself ('" + child->name_ + "')");
            return;
        }
    }
    if (child->parent_) {
        Node* old = child->parent_;
        auto it = std::find(old->children_.begin(), old->children_.end(), child);
        // No clean-up on a move, so actions and timers survive. A running child still gets
        // onExit() here, and onEnter() again if the new parent runs.
        if (it != old->children_.end()) old->detachChild(static_cast<std::size_t>(it - old->children_.begin()), false);
        if (child->parent_) return;  // an exit hook re-parented it; leave it there
    }
    insertChild(child, localZOrder);
}

void Node::insertChild(const Ptr& child, int z) {
    child->parent_ = this;
    child->localZ_ = z;
    // A fresh number puts the child after its siblings of equal z, also when it was moved here
    // from elsewhere.
    child->arrival_ = nextArrival();
    children_.push_back(child);
    markOrderDirty();
    // Comes last, so onEnter() finds the child fully linked. A child added under a stopped parent
    // waits until enterTree() reaches it.
    if (running_ && !child->running_) child->enterTree();
}

// Exit hooks and clean-up run while the child is still linked, so they can use getParent(). The
// index is good only until the first hook runs.
void Node::detachChild(std::size_t index, bool doCleanup) {
    // Holds the child through the hooks and the erase, which may drop the list's reference.
    Ptr child = children_[index];
    if (child->running_) child->exitTree();
    if (doCleanup) child->cleanup();
    // Exit hooks may have changed our children; find the child again.
    if (child->parent_ != this) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
    markOrderDirty();
}

void Node::removeChild(const Ptr& child, bool doCleanup) {
    // Only direct children are removed; null or another node's child is ignored.
    if (!child || child->parent_ != this) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) detachChild(static_cast<std::size_t>(it - children_.begin()), doCleanup);
}

void Node::removeChildByTag(int tag, bool doCleanup) {
    if (auto c = getChildByTag(tag)) removeChild(c, doCleanup);
}

void Node::removeChildByName(std::string_view name, bool doCleanup) {
    if (auto c = getChildByName(name)) removeChild(c, doCleanup);
}

void Node::removeAllChildren(bool doCleanup) {
    // Removal edits children_, so the loop runs on a copy. A child that a hook has moved elsewhere
    // fails removeChild()'s parent test and is left alone.
    const auto snapshot = children_;
    for (const auto& child : snapshot) removeChild(child, doCleanup);
}

void Node::removeFromParent(bool doCleanup) {
    if (!parent_) {
        if (doCleanup) cleanup();
        return;
    }
    // Keeps us alive to the end of the call even if the parent held the last
    // reference. A child always is shared: addChild takes a shared_ptr.
    Ptr self = weak_from_this().lock();
    if (self) parent_->removeChild(self, doCleanup);
}

void Node::cleanup() {
    cleanupSelf();
    // Copied because stopping an action runs its cancel(), which may add or remove children.
    const auto snapshot = children_;
    for (const auto& child : snapshot) child->cleanup();
}

void Node::cleanupSelf() {
    stopAllActions();
    unscheduleAll();
}

Node::Ptr Node::getChildByTag(int tag) const {
    for (const auto& c : children_) {
        if (c->tag_ == tag) return c;
    }
    return nullptr;
}

Node::Ptr Node::getChildByName(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) return c;
    }
    return nullptr;
}

Node::Ptr Node::getParentPtr() const { return parent_ ? parent_->shared_from_this() : nullptr; }

const std::vector<Node*>& Node::childrenInDrawOrder() const {
    // The size test backs up the flag: a list of another length is rebuilt too. The entries are
    // raw pointers, kept alive by children_.
    if (orderDirty_ || drawOrder_.size() != children_.size()) {
        drawOrder_.clear();
        drawOrder_.reserve(children_.size());
        for (const auto& c : children_) drawOrder_.push_back(c.get());
        // Children given as (z, arrival) (1,5), (0,9), (1,3) come out as (0,9), (1,3), (1,5).
        std::stable_sort(drawOrder_.begin(), drawOrder_.end(), [](const Node* a, const Node* b) {
            if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
            return a->arrival_ < b->arrival_;
        });
        orderDirty_ = false;
    }
    return drawOrder_;
}

void Node::setLocalZOrder(int z) {
    // Setting the same z again keeps the arrival number, so the node does not jump above its
    // equals.
    if (z == localZ_) return;
    localZ_ = z;
    arrival_ = nextArrival();
    if (parent_) parent_->markOrderDirty();
}

// --- Life ------------------------------------------------------------------

void Node::enterTree() {
    // Set before onEnter(), so children added inside the hook enter at once through insertChild();
    // the loop below then skips them as already running.
    running_ = true;
    if (!actions_.empty()) registerWithActionManager();
    guarded(*this, "onEnter", [this] { onEnter(); });
    const auto snapshot = children_;
    for (const auto& child : snapshot) {
        // Tested for each child, since an earlier hook may have stopped this node, moved the child
        // or entered it already.
        if (running_ && child->parent_ == this && !child->running_) child->enterTree();
    }
}

void Node::exitTree() {
    // onExit() still sees the node running; the flag falls only after the children have exited.
    guarded(*this, "onExit", [this] { onExit(); });
    const auto snapshot = children_;
    for (const auto& child : snapshot) {
        if (child->parent_ == this && child->running_) child->exitTree();
    }
    running_ = false;
}

// --- Geometry --------------------------------------------------------------

const Transform& Node::getNodeToParentTransform() const {
    if (!transformDirty_) return localTransform_;
    const Vec2 anchorPts{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    Vec2 pos = position_;
    // Shifting by the unscaled anchor offset puts the lower-left corner on the position at scale 1
    // without rotation.
    if (ignoreAnchor_) pos += anchorPts;
    Transform t;
    // The usual unrotated node skips the matrix product and only fills in the two scales.
    if (rotation_ == 0.0) {
        t.a = scaleX_;
        t.d = scaleY_;
    } else {
        t = Transform::rotationClockwise(rotation_) * Transform::scaling(scaleX_, scaleY_);
    }
    // Chosen so that the anchor lands on pos. With position (100,50), anchor (0.5,0.5), size 40x20
    // and scale 2, anchorPts is (20,10) and the translation (60,30), so node point (20,10) maps to
    // (100,50).
    t.tx = pos.x - (t.a * anchorPts.x + t.c * anchorPts.y);
    t.ty = pos.y - (t.b * anchorPts.x + t.d * anchorPts.y);
    localTransform_ = t;
    transformDirty_ = false;
    return localTransform_;
}

Transform Node::getNodeToWorldTransform() const {
    Transform t = getNodeToParentTransform();
    // Each ancestor goes on the left, because a point passes through the node's own transform
    // first and the root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Transform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToWorldSpace(const Vec2& p) const { return getNodeToWorldTransform().apply(p); }

Vec2 Node::convertToNodeSpace(const Vec2& p) const { return getWorldToNodeTransform().apply(p); }

// position_ is in the parent's space, so the parent's transform applies, not this node's own.
Vec2 Node::getWorldPosition() const { return parent_ ? parent_->convertToWorldSpace(position_) : position_; }

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

Rect Node::getWorldBoundingBox() const {
    return getNodeToWorldTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

bool Node::hitTest(const Vec2& worldPoint) const {
    const Transform toWorld = getNodeToWorldTransform();
    // A zero scale flattens the box and leaves no inverse; such a node is never hit.
    if (!toWorld.isInvertible()) return false;
    // A little slack absorbs the rounding of the inverse, so the edges of a
    // rotated or scaled box still count as inside.
    const Vec2 p = toWorld.inverse().apply(worldPoint);
    const double eps = 1e-9;
    return p.x >= -eps && p.x <= contentSize_.width + eps && p.y >= -eps && p.y <= contentSize_.height + eps;
}

// --- Look ------------------------------------------------------------------

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_) return false;
    }
    return true;
}

std::uint8_t Node::getDisplayedOpacity() const {
    // The parent's flag decides, not this node's. The recursion stops at the first parent that
    // does not cascade; with 128 under a parent displayed at 128 the result is 64.
    if (parent_ && parent_->cascadeOpacity_) return multiply(opacity_, parent_->getDisplayedOpacity());
    return opacity_;
}

Color3 Node::getDisplayedColor() const {
    if (parent_ && parent_->cascadeColor_) return multiply(color_, parent_->getDisplayedColor());
    return color_;
}

void Node::setAttribute(std::string key, core::Value value) {
    if (!attributes_.isRecord()) {
        // Removing a key from a node without attributes must not create the record.
        if (value.isAbsent()) return;
        attributes_ = core::Value::record();
    }
    attributes_.set(std::move(key), std::move(value));
}

// --- Actions ---------------------------------------------------------------

void Node::registerWithActionManager() {
    auto& manager = Director::getInstance().getActionManager();
    // Makes repeated calls cheap, while a manager with another id still gets a registration.
    if (actionManagerId_ == manager.id()) return;
    if (weak_from_this().expired()) {
        core::Log::error("Node '" + name_ + "': actions need a node held by shared_ptr");
        return;
    }
    manager.registerTarget(*this);
}

std::shared_ptr<Action> Node::runAction(std::shared_ptr<Action> action) {
    if (!action) return nullptr;
    if (Node* old = action->owner_) {
        // A finished action may run again, once its old node lets go of it.
        if (!action->dead_ || old->steppingActions_) {
            core::Log::error("Node '" + name_ + "': the action is already running on a node");
            return nullptr;
        }
        std::erase(old->actions_, action);
        action->owner_ = nullptr;
    }
    auto& manager = Director::getInstance().getActionManager();
    action->dead_ = false;
    action->owner_ = this;
    // The next phase: during the manager's pass that is the next frame, before
    // it the pass of this frame.
    action->addedPhase_ = manager.phase() + 1;
    // Listed before it starts, so startWithTarget() can already find or stop it through this node.
    actions_.push_back(action);
    registerWithActionManager();
    bool started = false;
    guarded(*this, "starting an action", [&] {
        action->startWithTarget(*this);
        started = true;
    });
    if (!started) {
        // A failed start leaves the action in the list as dead, so it is never stepped and goes
        // with the next sweep.
        action->dead_ = true;
        noteActionEnded();
    }
    return action;
}

void Node::stopAction(const std::shared_ptr<Action>& action) {
    if (!action || action->owner_ != this || action->dead_) return;
    // Marked before cancel() runs, so a stop called from inside cancel() returns at once. The
    // entry stays in actions_, which keeps indices valid during a pass.
    action->dead_ = true;
    noteActionEnded();
    guarded(*this, "stopping an action", [&] { action->cancel(); });
}

void Node::noteActionEnded() {
    if (actionManagerId_ == 0) return;
    auto& manager = Director::getInstance().getActionManager();
    // A sweep is asked only of the manager this node is registered with; another one would not
    // have it to compact.
    if (manager.id() == actionManagerId_) manager.sweepPending_ = true;
}

void Node::stopAllActions() {
    // Copy: a stop hook may run more actions.
    const auto snapshot = actions_;
    for (const auto& a : snapshot) stopAction(a);
}

void Node::stopActionByTag(int tag) {
    if (tag == Action::kInvalidTag) return;
    if (auto a = getActionByTag(tag)) stopAction(a);
}

void Node::stopAllActionsByTag(int tag) {
    if (tag == Action::kInvalidTag) return;
    const auto snapshot = actions_;
    for (const auto& a : snapshot) {
        if (a->getTag() == tag) stopAction(a);
    }
}

std::shared_ptr<Action> Node::getActionByTag(int tag) const {
    if (tag == Action::kInvalidTag) return nullptr;
    for (const auto& a : actions_) {
        if (!a->dead_ && a->getTag() == tag) return a;
    }
    return nullptr;
}

std::size_t Node::getNumberOfRunningActions() const {
    // Dead actions stay listed until the sweep, so the list's size would count too many.
    return static_cast<std::size_t>(
        std::count_if(actions_.begin(), actions_.end(), [](const auto& a) { return !a->dead_; }));
}

bool Node::stepActions(double dt, std::uint64_t phase) {
    steppingActions_ = true;
    bool ended = false;
    // Fixed up front, so actions added by a step wait for a later pass. The list does not shrink
    // meanwhile: stops only mark, and runAction() refuses to erase while steppingActions_ is set.
    // Testing running_ ends the pass once a step takes the node out of the tree.
    const std::size_t count = actions_.size();
    for (std::size_t i = 0; i < count && running_; ++i) {
        // Held: the step may stop it or remove this node's other actions.
        std::shared_ptr<Action> a = actions_[i];
        if (a->dead_) {
            ended = true;
            continue;
        }
        // An action added while phase() was 7 is stamped 8, so a pass with phase 7 skips it and
        // one with phase 8 steps it.
        if (a->addedPhase_ > phase) continue;
        try {
            a->step(dt);
            if (a->isDone()) a->dead_ = true;
        } catch (const std::exception& e) {
            core::Log::error("Node '" + name_ + "': action failed and was stopped: " + e.what());
            // One throwing action ends alone; the others are still stepped.
            a->dead_ = true;
        } catch (...) {
            core::Log::error("Node '" + name_ + "': action failed and was stopped");
            a->dead_ = true;
        }
        ended = ended || a->dead_;
    }
    steppingActions_ = false;
    return ended;
}

// Drops the dead actions. It shifts indices, so it must not run inside stepActions().
void Node::compactActions() {
    std::erase_if(actions_, [this](const std::shared_ptr<Action>& a) {
        if (!a->dead_) return false;
        // Clearing the owner frees the action to run again anywhere, but a link to another node is
        // left as it is.
        if (a->owner_ == this) a->owner_ = nullptr;
        return true;
    });
}

// --- Scheduling ------------------------------------------------------------

namespace {
// Returns null, and logs, for a node without a shared owner, such as one on the stack or still in
// its constructor. The schedule calls turn that into handle 0.
std::shared_ptr<Node> ownerOf(Node& node) {
    auto self = node.weak_from_this().lock();
    if (!self) core::Log::error("Node '" + node.getName() + "': timers need a node held by shared_ptr");
    return self;
}
}  // namespace

TimerHandle Node::scheduleUpdate(std::function<void(double)> fn) {
    auto self = ownerOf(*this);
    return self ? Director::getInstance().getScheduler().scheduleUpdate(std::move(fn), self) : 0;
}

TimerHandle Node::schedule(std::function<void(double)> fn, double interval) {
    auto self = ownerOf(*this);
    return self ? Director::getInstance().getScheduler().scheduleInterval(std::move(fn), interval, self) : 0;
}

TimerHandle Node::scheduleOnce(std::function<void()> fn, double delay) {
    auto self = ownerOf(*this);
    return self ? Director::getInstance().getScheduler().scheduleOnce(std::move(fn), delay, self) : 0;
}

void Node::unschedule(TimerHandle handle) { Director::getInstance().getScheduler().unschedule(handle); }

void Node::unscheduleAll() { Director::getInstance().getScheduler().unscheduleAllFor(*this); }

// --- Input -----------------------------------------------------------------

void Node::addTouchListener(std::shared_ptr<TouchListener> listener) {
    // Null and already added listeners are ignored, so adding twice does not make a listener be
    // asked twice.
    if (listener && std::find(touchListeners_.begin(), touchListeners_.end(), listener) == touchListeners_.end()) {
        touchListeners_.push_back(std::move(listener));
    }
}

void Node::removeTouchListener(const std::shared_ptr<TouchListener>& listener) {
    std::erase(touchListeners_, listener);
}

void Node::removeAllTouchListeners() { touchListeners_.clear(); }

void Node::addKeyListener(std::shared_ptr<KeyListener> listener) {
    if (listener && std::find(keyListeners_.begin(), keyListeners_.end(), listener) == keyListeners_.end()) {
        keyListeners_.push_back(std::move(listener));
    }
}

void Node::removeKeyListener(const std::shared_ptr<KeyListener>& listener) { std::erase(keyListeners_, listener); }

// --- Drawing ---------------------------------------------------------------

DrawState Node::stateForChild(const Node& child, const DrawState& self) const {
    DrawState s;
    s.world = self.world * child.getNodeToParentTransform();
    s.opacity = cascadeOpacity_ ? multiply(child.opacity_, self.opacity) : child.opacity_;
    s.color = cascadeColor_ ? multiply(child.color_, self.color) : child.color_;
    return s;
}

DrawState Node::computeDrawState() const {
    return {getNodeToWorldTransform(), getDisplayedOpacity(), getDisplayedColor()};
}

void Node::visit(Renderer& renderer, const DrawState& self) {
    if (!visible_) return;
    // By index into the kept list, never by iterator: a child's visit may
    // change our children, and a re-sort meanwhile must stay in bounds.
    const auto& order = childrenInDrawOrder();
    // Nodes of a big tree are rarely in cache; asking for the next sibling
    // while this one is drawn hides most of the wait.
    auto step = [&](std::size_t i) {
        // At i = 0 this asks for sibling 4; siblings 0 to 3 are asked for by the loop below,
        // before the first step.
        if (i + kAhead < order.size()) prefetchNode(order[i + kAhead]);
        order[i]->visit(renderer, stateForChild(*order[i], self));
    };
    for (std::size_t i = 0; i < kAhead && i < order.size(); ++i) prefetchNode(order[i]);
    std::size_t i = 0;
    // The list is sorted by z, so the first child with z >= 0 ends this part and i carries over.
    // With z values -1, 0, 2 the order is the -1 child, this node, then the other two.
    for (; i < order.size() && order[i]->localZ_ < 0; ++i) step(i);
    draw(renderer, self);
    for (; i < order.size(); ++i) step(i);
}

void Node::draw(Renderer& renderer, const DrawState& self) { renderer.drawNode(*this, self); }

}  // namespace engine
