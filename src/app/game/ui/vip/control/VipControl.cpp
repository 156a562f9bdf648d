/*
 * Shows the popup frame first and the window after it. The panel is held only weakly and closing
 * removes the whole module, so getPanel gives null once the window is gone.
 */
#include "app/game/ui/vip/control/VipControl.h"

#include "app/framework/command/Command.h"
#include "app/framework/view/BackGroundPanel.h"
#include "app/game/ui/vip/view/VipPanel.h"

namespace app {

void VipControl::createView(const core::Value&) {
    auto self = std::static_pointer_cast<BaseControl>(shared_from_this());
    Command::showPanel(this, BackGroundPanel::create(self, core::Value::record({{"isQuickClose", false}})));
    // At full size at once: no entrance.
    auto panel = BasePanel::create<VipPanel>(this, "VipPanel");
    mPanel = panel;
    Command::showPanel(this, panel);
}

void VipControl::onClose() {
    removeSelf();
}

} // namespace app
