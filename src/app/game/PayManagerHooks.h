#pragma once
// The services the purchase flow calls but does not own: the waiting lock
// and the server link. The defaults are the game's own; tests plug in
// recorders (install). A hook that is not plugged in is skipped, so the flow
// never crashes for want of a service.

#include "core/Value.h"

#include <functional>
#include <string>

namespace app {

struct PayManagerHooks {
    // The waiting lock (lock and unlock of NetworkDelegate).
    std::function<void()> lock;
    std::function<void()> unlock;
    // sendMessage of NetworkDelegate.
    std::function<void(const std::string& action, const core::Value& fields)> sendMessage;

    static PayManagerHooks& current();
    static void install(PayManagerHooks hooks);
    // The game's services: NetworkDelegate's lock, unlock and sendMessage.
    static PayManagerHooks defaults();
};

} // namespace app
