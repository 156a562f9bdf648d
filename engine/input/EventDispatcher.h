#pragma once
// EventDispatcher: delivers touches and keys to the listeners of the nodes of
// a scene (see TouchListener and KeyListener for the rules).
//
// Input arrives from the window layer or from tests through the queue*()
// calls; the Director delivers the queue at the start of each frame (its input
// phase). dispatch*() delivers one event at once to the given root, for
// callers that drive input themselves.
//
// Coordinates are world (design) units with y up.

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

#include <map>
#include <memory>
#include <vector>

namespace engine {

class Node;
class TouchListener;

class EventDispatcher {
public:
    enum class TouchPhase { Began, Moved, Ended, Cancelled };

    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void queueTouch(TouchPhase phase, int id, const Vec2& worldPoint);
    void queueKey(KeyCode key, bool pressed);
    std::size_t queuedCount() const { return queue_.size(); }
    // Delivers everything queued so far, in order, to the tree under root.
    void dispatchQueued(Node* root);

    void dispatchTouch(TouchPhase phase, int id, const Vec2& worldPoint, Node* root);
    void dispatchKey(KeyCode key, bool pressed, Node* root);

    // Cancels every touch in progress (scene switches do this).
    void cancelAllTouches();
    bool isTouchActive(int id) const { return active_.count(id) != 0; }

private:
    struct Claim {
        std::weak_ptr<Node> owner;
        std::shared_ptr<TouchListener> listener;
    };
    struct Active {
        Touch touch;
        std::vector<Claim> claims;
    };
    struct Queued {
        bool isKey = false;
        TouchPhase phase = TouchPhase::Began;
        int id = 0;
        Vec2 point;
        KeyCode key = KeyCode::Unknown;
        bool pressed = false;
    };

    void began(int id, const Vec2& p, Node* root);
    void finish(int id, const Vec2& p, bool cancelled);

    std::map<int, Active> active_;
    std::vector<Queued> queue_;
};

}  // namespace engine
