#pragma once
// The services the purchase flow calls but does not own: the waiting lock
// and the server link. Start-up plugs the
// real services in (install); tests plug in recorders. A hook that is not
// plugged in is skipped (a read gives nothing), so the flow never crashes for
// want of a service.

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
    // What start-up installs: the services this build has.
    static PayManagerHooks defaults();
};

} // namespace app
