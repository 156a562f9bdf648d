/*
 * Pairs take with at most one unlock through a flag that release tests and clears.
 */
#include "app/game/util/TouchLockHold.h"

#include "app/framework/command/Command.h"

namespace app {

void TouchLockHold::take() {
    Command::lockTouchEvent(1);
    held_ = true;
}

void TouchLockHold::release() {
    if (!held_) return;
    held_ = false;
    Command::lockTouchEvent(0);
}

} // namespace app
