#pragma once
// The send-gift picker's panel: the shared friend list with the send area
// ("panel_send"), shown while friends are listed, and the note
// ("panel_nothing") shown when none can be offered.

#include "app/game/ui/gift/view/FriendPickerPanel.h"

namespace app {

class GiftFriendsPanel : public FriendPickerPanel {
public:
    static constexpr PanelResource<GiftFriendsPanel> RESOURCE_FILENAME{"gift/GiftFriendsLayer.csb"};
    static void bindableHandlers(PanelHandlers& h) {
        FriendPickerPanel::bindableHandlers(h);
        h.add("onSendFriendCallback", &GiftFriendsPanel::onSendFriendCallback);
    }

    void fillData(const std::vector<FriendEntry::Ptr>& entries) override;
    void onSendFriendCallback(const engine::Widget::Ptr& sender);

protected:
    void onCreate() override;
};

} // namespace app
