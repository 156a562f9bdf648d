/*
 * Holds one process-wide set of hooks, which starts as the game's own NetworkDelegate calls and is
 * replaced whole by install().
 */
#include "app/game/PayManagerHooks.h"

#include "app/network/NetworkDelegate.h"

namespace app {

PayManagerHooks& PayManagerHooks::current() {
    static PayManagerHooks hooks = defaults();
    return hooks;
}

// A hook left empty in the argument ends up empty; it is not filled from defaults().
void PayManagerHooks::install(PayManagerHooks hooks) { current() = std::move(hooks); }

PayManagerHooks PayManagerHooks::defaults() {
    PayManagerHooks h;
    // The waiting lock is the module of that name.
    h.lock = [] { NetworkDelegate::lock(); };
    h.unlock = [] { NetworkDelegate::unlock(); };
    h.sendMessage = [](const std::string& action, const core::Value& fields) {
        NetworkDelegate::sendMessage(action, fields);
    };
    return h;
}

} // namespace app
