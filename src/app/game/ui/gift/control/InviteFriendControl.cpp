/*
 * Loads pages of friends, gives each one a row cell and invites those ticked in the panel. A page
 * passes from fetchFacebookFriends through the base class's queryPage to onFriendPage, which saves
 * the cursors, builds the entries and fills the list.
 */
#include "app/game/ui/gift/control/InviteFriendControl.h"

#include "app/base/Debug.h"
#include "app/game/ui/gift/view/InviteFriendCellLayer.h"
#include "app/game/ui/gift/view/InviteFriendPanel.h"
#include "app/game/util/UserDefault.h"
#include "qz/PlatformService.h"

namespace app {

std::shared_ptr<FriendPickerPanel> InviteFriendControl::buildPanel() {
    return BasePanel::create<InviteFriendPanel>(this, "InviteFriendPanel");
}

std::shared_ptr<InviteFriendPanel> InviteFriendControl::panel() const {
    return std::dynamic_pointer_cast<InviteFriendPanel>(pickerPanel());
}

void InviteFriendControl::fetchFacebookFriends() {
    Debug::log("InviteFriendControl: friends before \"%s\"", UserDefault::getStringForKey("friend_cursors_before"));
    queryPage(FaceBookManager::FriendSource::Friends, UserDefault::getStringForKey("friend_cursors_after"));
}

void InviteFriendControl::onFriendPage(const FriendPage& page) {
    // Each page replaces the one before; an absent one leaves this list empty and gives the panel
    // no entries.
    mFriends.clear();
    if (page.data.isAbsent()) {
        if (auto p = panel())
            p->fillData({});
        return;
    }
    const core::Value cursors = page.cursors();
    if (cursors.isRecord())
        FriendEntry::saveCursors("friend_cursors_", cursors);
    mFriends = FriendEntry::fromFriends(page.friends());
    // Cells are made before fillData, so the panel gets entries that already have their row.
    for (const auto& entry : mFriends)
        entry->cell = BasePanel::create<InviteFriendCellLayer>(this, "InviteFriendCellLayer");
    if (auto p = panel())
        p->fillData(mFriends);
}

void InviteFriendControl::onInviteFriends() {
    auto p = panel();
    if (!p)
        return;
    std::vector<std::string> ids;
    for (const auto& entry : p->listedEntries()) {
        if (entry->isSelected)
            ids.push_back(entry->fb_id);
    }
    // Nothing ticked means no call to the platform.
    if (ids.empty())
        return;
    qz::PlatformService::getInstance().inviteFriends(kInviteMessage, ids);
}

} // namespace app
