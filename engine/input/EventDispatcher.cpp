#include "engine/input/EventDispatcher.h"

#include "core/Log.h"
#include "engine/input/KeyListener.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Node.h"

#include <exception>
#include <string>

namespace engine {

namespace {

template <typename Fn>
void guarded(const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        core::Log::error(std::string("Input: ") + what + " handler failed: " + e.what());
    } catch (...) {
        core::Log::error(std::string("Input: ") + what + " handler failed");
    }
}

// Running, visible nodes under root, what is drawn on top first.
void collectTopFirst(Node* node, std::vector<std::shared_ptr<Node>>& out) {
    if (!node->isVisible() || !node->isRunning()) return;
    const auto order = node->childrenInDrawOrder();
    std::size_t split = 0;
    while (split < order.size() && order[split]->getLocalZOrder() < 0) ++split;
    for (std::size_t i = order.size(); i > split; --i) collectTopFirst(order[i - 1], out);
    if (auto self = node->weak_from_this().lock()) out.push_back(std::move(self));
    for (std::size_t i = split; i > 0; --i) collectTopFirst(order[i - 1], out);
}

bool live(const std::shared_ptr<Node>& owner) { return owner && owner->isRunning(); }

}  // namespace

void EventDispatcher::queueTouch(TouchPhase phase, int id, const Vec2& p) {
    Queued q;
    q.phase = phase;
    q.id = id;
    q.point = p;
    queue_.push_back(q);
}

void EventDispatcher::queueKey(KeyCode key, bool pressed) {
    Queued q;
    q.isKey = true;
    q.key = key;
    q.pressed = pressed;
    queue_.push_back(q);
}

void EventDispatcher::dispatchQueued(Node* root) {
    // Handlers may queue more input; that waits for the next frame.
    auto batch = std::move(queue_);
    queue_.clear();
    for (const auto& q : batch) {
        if (q.isKey) {
            dispatchKey(q.key, q.pressed, root);
        } else {
            dispatchTouch(q.phase, q.id, q.point, root);
        }
    }
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int id, const Vec2& p, Node* root) {
    switch (phase) {
    case TouchPhase::Began:
        began(id, p, root);
        break;
    case TouchPhase::Moved: {
        auto it = active_.find(id);
        if (it == active_.end()) return;
        it->second.touch.previousLocation = it->second.touch.location;
        it->second.touch.location = p;
        const Touch touch = it->second.touch;
        const auto claims = it->second.claims;
        for (const auto& c : claims) {
            if (live(c.owner.lock()) && c.listener->onTouchMoved) {
                guarded("touch moved", [&] { c.listener->onTouchMoved(touch); });
            }
        }
        break;
    }
    case TouchPhase::Ended:
        finish(id, p, false);
        break;
    case TouchPhase::Cancelled:
        finish(id, p, true);
        break;
    }
}

void EventDispatcher::began(int id, const Vec2& p, Node* root) {
    // A second "down" for a finger we think is still down: the end was lost.
    if (auto it = active_.find(id); it != active_.end()) {
        const Vec2 last = it->second.touch.location;  // a copy: finish() erases the entry
        finish(id, last, true);
    }
    if (!root) return;

    Active active;
    active.touch.id = id;
    active.touch.location = active.touch.previousLocation = active.touch.startLocation = p;

    std::vector<std::shared_ptr<Node>> nodes;
    collectTopFirst(root, nodes);
    for (const auto& node : nodes) {
        const auto listeners = node->getTouchListeners();
        bool swallowed = false;
        for (const auto& l : listeners) {
            if (!l->isEnabled() || !l->onTouchBegan || !live(node)) continue;
            bool claimed = false;
            guarded("touch began", [&] { claimed = l->onTouchBegan(active.touch); });
            if (!claimed) continue;
            active.claims.push_back({node, l});
            if (l->isSwallowTouches()) {
                swallowed = true;
                break;
            }
        }
        if (swallowed) break;
    }
    if (!active.claims.empty()) active_[id] = std::move(active);
}

void EventDispatcher::finish(int id, const Vec2& p, bool cancelled) {
    auto it = active_.find(id);
    if (it == active_.end()) return;
    Active active = std::move(it->second);
    active_.erase(it);
    active.touch.previousLocation = active.touch.location;
    active.touch.location = p;
    for (const auto& c : active.claims) {
        auto owner = c.owner.lock();
        if (!live(owner)) continue;
        const bool asCancel = cancelled || (c.listener->isEndOutsideAsCancel() && !owner->hitTest(p));
        if (asCancel) {
            if (c.listener->onTouchCancelled) {
                guarded("touch cancelled", [&] { c.listener->onTouchCancelled(active.touch); });
            }
        } else if (c.listener->onTouchEnded) {
            guarded("touch ended", [&] { c.listener->onTouchEnded(active.touch); });
        }
    }
}

void EventDispatcher::cancelAllTouches() {
    std::vector<std::pair<int, Vec2>> ids;
    for (const auto& [id, a] : active_) ids.emplace_back(id, a.touch.location);
    for (const auto& [id, p] : ids) finish(id, p, true);
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed, Node* root) {
    if (!root) return;
    std::vector<std::shared_ptr<Node>> nodes;
    collectTopFirst(root, nodes);
    for (const auto& node : nodes) {
        const auto listeners = node->getKeyListeners();
        for (const auto& l : listeners) {
            if (!l->isEnabled() || !live(node)) continue;
            const auto& fn = pressed ? l->onKeyPressed : l->onKeyReleased;
            if (fn) guarded("key", [&] { fn(key); });
        }
    }
}

}  // namespace engine
