#include "app/game/ui/badnetwork/control/BadNetworkControl.h"

#include "app/framework/command/Command.h"
#include "app/framework/view/BackGroundPanel.h"
#include "app/game/ui/badnetwork/view/BadNetworkPanel.h"
#include "app/network/NetworkDelegate.h"
#include "app/game/GameManager.h"
#include "qz/PlatformService.h"

namespace app {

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
    qz::PlatformService::getInstance().logout();
    NetworkDelegate::leaveSession();
    GameManager::initSceneAndState("LoginScene");
}

} // namespace app
