/*
 * Builds the win panel, shows it after the popup frame, and sends both ways of closing through
 * onClose.
 */
#include "app/game/ui/win/control/WinControl.h"

#include "app/base/EventNames.h"
#include "app/framework/command/Command.h"
#include "app/framework/view/BackGroundPanel.h"
#include "app/game/ui/win/view/WinPanel.h"

namespace app {

void WinControl::createView(const core::Value& argu) {
    auto panel = BasePanel::create<WinPanel>(this, "WinPanel", argu);
    panel->buildPop();
    mPanel = panel;
    auto self = std::static_pointer_cast<BaseControl>(shared_from_this());
    Command::showPanel(this, BackGroundPanel::create(self));
    Command::showPanel(this, panel);
}

void WinControl::addSlot() { listen(EventNames::Notify_WinControlClose, &WinControl::onCloseEvent); }

void WinControl::onClose() {
    // The timeline's event and the button's delayed call can both arrive; once teardown has begun,
    // the later one does nothing.
    if (!isDestroying()) removeSelf();
}

} // namespace app
