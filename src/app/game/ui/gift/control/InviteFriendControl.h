#pragma once
// The invite-friends picker: the player's Facebook friends, ten at a time,
// and the platform's invitation ("Hello...") to every ticked one, in one
// call; nothing is awaited. Every page's cursors are saved as it comes
// ("friend_cursors_*", shared with the collect tab), so each opening shows
// the page after the last one received.

#include "app/framework/manager/ModuleRegistry.h"
#include "app/game/ui/gift/control/FriendPickerControl.h"
#include "app/game/ui/gift/model/FriendEntry.h"

#include <vector>

namespace app {

class InviteFriendPanel;

class InviteFriendControl : public FriendPickerControl {
public:
    static constexpr const char* kModuleName = "InviteFriendControl";
    static constexpr ModuleId kModule{"gift", kModuleName};
    static constexpr const char* kInviteMessage = "Hello...";

    void fetchFacebookFriends() override;
    // The invite button: the ticked friends, in list order, in one call.
    void onInviteFriends();

    const std::vector<FriendEntry::Ptr>& pageEntries() const { return mFriends; }
    std::shared_ptr<InviteFriendPanel> panel() const;

protected:
    std::shared_ptr<FriendPickerPanel> buildPanel() override;
    void onFriendPage(const FriendPage& page) override;

private:
    std::vector<FriendEntry::Ptr> mFriends;
};

} // namespace app
