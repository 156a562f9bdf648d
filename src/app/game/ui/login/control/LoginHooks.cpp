#include "app/game/ui/login/control/LoginHooks.h"

#include "app/framework/command/Command.h"
#include "engine/ui/Text.h"

namespace app {

LoginHooks& LoginHooks::current() {
    static LoginHooks hooks = defaults();
    return hooks;
}

void LoginHooks::install(LoginHooks hooks) { current() = std::move(hooks); }

LoginHooks LoginHooks::defaults() {
    LoginHooks h;
    h.lock = [] {
        if (!Command::getModule("WaitingControl"))
            Command::createModule("WaitingControl");
    };
    h.unlock = [] { Command::destroyModule("WaitingControl"); };
    h.createVersionNode = [] {
        auto label = engine::Text::create("Version：1.0", "", 20);
        label->setName("VersionNode");
        label->setAnchorPoint({1.0, 0.0});
        return std::static_pointer_cast<engine::Node>(label);
    };
    return h;
}

} // namespace app
