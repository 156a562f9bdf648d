/*
 * Shows a frame that ignores taps beside the popup, then the animated panel, and removes the
 * module when the panel calls onClose after its delay.
 */
#include "app/game/ui/extracoin/control/ExtraCoinControl.h"

#include "app/framework/command/Command.h"
#include "app/framework/view/BackGroundPanel.h"
#include "app/game/ui/extracoin/view/ExtraCoinPanel.h"

namespace app {

void ExtraCoinControl::createView(const core::Value& argu) {
    auto self = std::static_pointer_cast<BaseControl>(shared_from_this());
    Command::showPanel(this, BackGroundPanel::create(self, core::Value::record({{"isQuickClose", false}})));
    // Only gold and vipLevel are passed on; the panel reads them from resArgs.
    auto panel = BasePanel::create<ExtraCoinPanel>(
        this, "ExtraCoinPanel",
        core::Value::record({{"gold", argu.get("gold")}, {"vipLevel", argu.get("vipLevel")}}));
    mPanel = panel;
    Command::showPanel(this, panel, core::Value::record({{"isShowAni", true}}));
}

void ExtraCoinControl::onClose() {
    removeSelf();
}

} // namespace app
