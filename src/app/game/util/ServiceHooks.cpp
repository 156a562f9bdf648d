/*
 * Hands the framework three lambdas without captures, through which it plays sounds, shows tips
 * and animates popups using the game's own services. Each runs only when the framework calls its
 * hook.
 */
#include "app/game/util/ServiceHooks.h"

#include "app/framework/command/FrameworkHooks.h"
#include "app/framework/view/BasePanel.h"
#include "app/game/component/TipsNode.h"
#include "app/game/util/AnimationUtil.h"
#include "app/game/util/AudioManager.h"

namespace app {

void ServiceHooks::install() {
    FrameworkHooks::setSoundPlayer([](std::int64_t soundId) { AudioManager::play(soundId); });
    FrameworkHooks::setTipsPresenter(
        [](const engine::Node::Ptr& topLayer, const std::string& text) { TipsNode::present(topLayer, text); });
    FrameworkHooks::setEnterScale([](const engine::Node::Ptr& node) {
        // A panel fades its layout in; any other node fades itself.
        if (auto panel = std::dynamic_pointer_cast<BasePanel>(node); panel && panel->getResourceNode()) {
            AnimationUtil::EnterScale(panel, panel->getResourceNode());
        } else {
            // A BasePanel without a resource node lands here too, having no separate layout to
            // fade.
            AnimationUtil::EnterScalePopup(node);
        }
    });
}

} // namespace app
