#include "app/game/ui/login/control/LoginHooks.h"

#include "app/base/Debug.h"
#include "app/framework/command/Command.h"
#include "app/game/ResourceManager.h"
#include "engine/ui/Text.h"

#include <exception>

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
    // The desktop's version label, with a margin from the screen's corner.
    h.createVersionNode = [] {
        auto label = engine::Text::create("Version：1.0", "", 20);
        label->setName("versionLabel");
        const auto size = label->getContentSize();
        auto node = engine::Node::create();
        node->setName("VersionNode");
        node->setContentSize({size.width + 24, size.height + 12});
        label->setAnchorPoint({0.5, 0.5});
        label->setPosition(node->getContentSize().width / 2, node->getContentSize().height / 2);
        node->addChild(label);
        return node;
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
