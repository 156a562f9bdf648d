#pragma once
// The services the purchase flow calls but does not own: the waiting lock,
// the server link, the server clock and the saved settings. Start-up plugs the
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
    // getServerTime of TimeManager.
    std::function<double()> serverTime;
    // A saved text setting (UserDefault, prefixed) and the plain "buyprice".
    std::function<void(const std::string& key, const std::string& value)> setStringForKey;
    std::function<std::string(const std::string& key)> getStringForKey;
    std::function<void(const std::string& price)> setBuyPrice;

    static PayManagerHooks& current();
    static void install(PayManagerHooks hooks);
    // What start-up installs: the services this build has.
    static PayManagerHooks defaults();
};

} // namespace app
