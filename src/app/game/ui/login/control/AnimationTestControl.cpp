/*
 * Builds the preview screen in two steps, the popup frame with its close button first and the
 * animation panel after it.
 */
#include "app/game/ui/login/control/AnimationTestControl.h"

#include "app/framework/command/Command.h"
#include "app/framework/view/BackGroundPanel.h"
#include "app/game/ui/login/view/AnimationTestPanel.h"

namespace app {

void AnimationTestControl::createView(const core::Value&) {
    auto self = std::static_pointer_cast<BaseControl>(shared_from_this());
    Command::showPanel(this, BackGroundPanel::create(self, core::Value::record({{"isShowCloseBtn", true}})));
    auto panel = BasePanel::create<AnimationTestPanel>(this, "AnimationTestPanel");
    // Kept as a weak pointer, so this control doesn't prolong the panel's life and getPanel()
    // gives null once it is gone.
    mPanel = panel;
    Command::showPanel(this, panel);
}

void AnimationTestControl::destroyModule() { BaseControl::destroyModule(); }

} // namespace app
