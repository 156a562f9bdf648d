/*
 * Passes the OK press to the control; without a BadNetworkControl behind the panel, the press does
 * nothing.
 */
#include "app/game/ui/badnetwork/view/BadNetworkPanel.h"

#include "app/game/ui/badnetwork/control/BadNetworkControl.h"

namespace app {

void BadNetworkPanel::onClickOkCallback(const engine::Widget::Ptr&) {
    if (auto control = std::dynamic_pointer_cast<BadNetworkControl>(getControl())) {
        control->onLeaveGame();
    }
}

} // namespace app
