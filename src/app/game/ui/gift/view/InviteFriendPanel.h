#pragma once
// The invite-friends picker's panel: the shared friend list and the invite
// area ("panel_invite"), which a guest does not see.

#include "app/game/ui/gift/view/FriendPickerPanel.h"

namespace app {

class InviteFriendPanel : public FriendPickerPanel {
public:
    static constexpr PanelResource<InviteFriendPanel> RESOURCE_FILENAME{"gift/InviteFriendLayer.csb"};
    static void bindableHandlers(PanelHandlers& h) {
        FriendPickerPanel::bindableHandlers(h);
        h.add("onInviteFriendCallback", &InviteFriendPanel::onInviteFriendCallback);
    }

    void refreshView(bool isGuest) override;
    void onInviteFriendCallback(const engine::Widget::Ptr& sender);
};

} // namespace app
