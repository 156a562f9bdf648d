#pragma once
// The services the login screens call but do not own: the waiting lock, the
// server link and the animation nodes of the preview screen. The defaults
// are the game's own; tests plug in recorders (install). A hook that is not
// plugged in is skipped.

#include "core/Value.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace app {

struct LoginHooks {
    // The waiting lock (lock and unlock of NetworkDelegate).
    std::function<void()> lock;
    std::function<void()> unlock;
    // sendMessage of NetworkDelegate.
    std::function<void(const std::string& action, const core::Value& fields)> sendMessage;
    // An animation node by its table id with the default action
    // (createAnimationNode of ResourceManager); none for an unknown id.
    std::function<engine::Node::Ptr(std::int64_t animationId)> createAnimationNode;

    static LoginHooks& current();
    static void install(LoginHooks hooks);
    // The game's services: NetworkDelegate and ResourceManager.
    static LoginHooks defaults();
};

} // namespace app
