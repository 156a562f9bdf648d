/*
 * Binds an action to its node, and ends it early through cancel() or, once the node is gone,
 * through target().
 */
#include "engine/action/Action.h"

#include "engine/scene/Node.h"

namespace engine {

void Action::startWithTarget(Node& target) {
    target_ = target.weak_from_this();
    targetRaw_ = &target;
    done_ = false;
    cancelled_ = false;
}

void Action::cancel() {
    if (done_ || cancelled_) return;
    // Set before stop(), so a cancel() reached again from there returns at once.
    cancelled_ = true;
    stop();
}

Node* Action::target() {
    if (!targetRaw_ || target_.expired()) {
        done_ = true;
        return nullptr;
    }
    return targetRaw_;
}

}  // namespace engine
