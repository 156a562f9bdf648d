/*
 * Extends the shared picker's refresh with the invite area and passes a press of the invite button
 * to InviteFriendControl, if that is the panel's control.
 */
#include "app/game/ui/gift/view/InviteFriendPanel.h"

#include "app/game/ui/gift/control/InviteFriendControl.h"

namespace app {

void InviteFriendPanel::refreshView(bool isGuest) {
    FriendPickerPanel::refreshView(isGuest);
    if (auto n = getNode("panel_invite"))
        n->setVisible(!isGuest);
}

void InviteFriendPanel::onInviteFriendCallback(const engine::Widget::Ptr&) {
    if (auto control = std::dynamic_pointer_cast<InviteFriendControl>(getControl()))
        control->onInviteFriends();
}

} // namespace app
