#include "engine/action/InstantAction.h"

namespace engine {

double InstantAction::step(double dt) {
    if (isDone() || isCancelled()) return dt;
    Node* node = target();
    if (!node) return dt;
    setDone();  // first: the thing done may stop or restart this action
    execute(*node);
    return dt;
}

}  // namespace engine
