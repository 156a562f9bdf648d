/*
 * Adds a send area and a nothing-to-send notice to the shared friend picker and passes the send
 * button to SendFriendControl. Each fillData shows exactly one of the two.
 */
#include "app/game/ui/gift/view/GiftFriendsPanel.h"

#include "app/game/ui/gift/control/SendFriendControl.h"

namespace app {

void GiftFriendsPanel::onCreate() {
    // Read before the base call, which builds the list and would make this false on the first run
    // too.
    const bool first = !friendList();
    FriendPickerPanel::onCreate();
    if (!first)
        return;
    if (auto n = getNode("panel_send"))
        n->setVisible(false);
    if (auto n = getNode("panel_nothing"))
        n->setVisible(false);
}

void GiftFriendsPanel::fillData(const std::vector<FriendEntry::Ptr>& entries) {
    FriendPickerPanel::fillData(entries);
    if (auto n = getNode("panel_send"))
        n->setVisible(!entries.empty());
    if (auto n = getNode("panel_nothing"))
        n->setVisible(entries.empty());
}

void GiftFriendsPanel::onSendFriendCallback(const engine::Widget::Ptr&) {
    if (auto control = std::dynamic_pointer_cast<SendFriendControl>(getControl()))
        control->onSendFriends();
}

} // namespace app
