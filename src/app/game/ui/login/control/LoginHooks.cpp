/*
 * Keeps the one process-wide set of login service hooks, which starts as thin forwards to
 * NetworkDelegate and ResourceManager and can be swapped as a whole.
 */
#include "app/game/ui/login/control/LoginHooks.h"

#include "app/base/Debug.h"
#include "app/network/NetworkDelegate.h"
#include "app/game/ResourceManager.h"

#include <exception>

namespace app {

LoginHooks& LoginHooks::current() {
    static LoginHooks hooks = defaults();
    return hooks;
}

// Replaces every hook at once: one left empty in the argument ends up empty, not back at its
// default. To change a single hook, start from defaults() and overwrite that member.
void LoginHooks::install(LoginHooks hooks) { current() = std::move(hooks); }

LoginHooks LoginHooks::defaults() {
    LoginHooks h;
    h.lock = [] { NetworkDelegate::lock(); };
    h.unlock = [] { NetworkDelegate::unlock(); };
    h.sendMessage = [](const std::string& action, const core::Value& fields) {
        NetworkDelegate::sendMessage(action, fields);
    };
    h.createAnimationNode = [](std::int64_t id) -> engine::Node::Ptr {
        try {
            return ResourceManager::createAnimationNode(id);
        } catch (const std::exception& e) {
            // A row whose layout does not load plays nothing.
            Debug::logError("AnimationTest: animation %d: %s", id, e.what());
            return nullptr;
        }
    };
    return h;
}

} // namespace app
