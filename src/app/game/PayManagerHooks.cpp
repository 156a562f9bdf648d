#include "app/game/PayManagerHooks.h"

#include "app/framework/command/Command.h"

namespace app {

PayManagerHooks& PayManagerHooks::current() {
    static PayManagerHooks hooks = defaults();
    return hooks;
}

void PayManagerHooks::install(PayManagerHooks hooks) { current() = std::move(hooks); }

PayManagerHooks PayManagerHooks::defaults() {
    PayManagerHooks h;
    // The waiting lock is the module of that name.
    h.lock = [] {
        if (!Command::getModule("WaitingControl"))
            Command::createModule("WaitingControl");
    };
    h.unlock = [] { Command::destroyModule("WaitingControl"); };
    return h;
}

} // namespace app
