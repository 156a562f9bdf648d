#pragma once
// KeyListener: key presses and releases for a node.
//
// Attach it with Node::addKeyListener; it lives and dies with that node. Every
// listener of a running node that is visible with its ancestors hears every
// key (keys are not claimed), in scene-graph order like touches: what is drawn
// on top first. A callback that throws is logged.

#include "engine/input/KeyCode.h"

#include <functional>
#include <memory>

namespace engine {

class KeyListener {
public:
    using KeyFn = std::function<void(KeyCode)>;

    static std::shared_ptr<KeyListener> create() { return std::make_shared<KeyListener>(); }

    KeyFn onKeyPressed;
    KeyFn onKeyReleased;

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }

private:
    bool enabled_ = true;
};

}  // namespace engine
