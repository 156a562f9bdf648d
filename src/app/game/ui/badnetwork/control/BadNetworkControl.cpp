#include "app/game/ui/badnetwork/control/BadNetworkControl.h"

#include "app/framework/command/Command.h"
#include "app/framework/manager/ControlFactory.h"
#include "app/framework/view/BackGroundPanel.h"
#include "app/game/ui/badnetwork/view/BadNetworkPanel.h"
#include "app/network/NetworkDelegate.h"
#include "app/network/NetworkHooks.h"

namespace app {

void BadNetworkControl::registerControl() { ControlFactory::registerControl<BadNetworkControl>(kControlPath); }

void BadNetworkControl::createView(const core::Value&) {
    // A tap beside the dialog must not close it: the link has no way back
    // but the login screen.
    auto self = std::static_pointer_cast<BaseControl>(shared_from_this());
    auto frame = BackGroundPanel::create(self, core::Value::record({{"isQuickClose", false}}));
    Command::showPanel(this, frame);
    auto panel = BasePanel::create<BadNetworkPanel>(this, "BadNetworkPanel");
    Command::showPanel(this, panel, core::Value::record({{"isShowAni", true}}));
}

void BadNetworkControl::onLeaveGame() {
    // A second tap while the scene switch is pending changes nothing.
    if (leaving_) {
        return;
    }
    leaving_ = true;
    nethooks::platformLogout();
    NetworkDelegate::leaveSession();
    nethooks::initSceneAndState("LoginScene");
}

} // namespace app
