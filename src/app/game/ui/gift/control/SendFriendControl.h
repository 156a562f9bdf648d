#pragma once
// The send-gift friend picker: the player's friends who play too, ten at a
// time, less those the player already gave a gift today (the game server
// says who, "user.getListByFriends"); one free gift of kind 1 goes to every
// ticked friend in one request ("user.sendGift"). When the whole page has
// had its gift, the next page is asked for.
//
// The saved "app_friend_cursors_*" move only after a successful send, to the
// cursors of the page the gifts went to, so each opening starts after that
// page. A send that succeeds on a page without cursors is still a success:
// the tip shows and the friends count as sent (only the cursors stay).

#include "app/framework/manager/ModuleRegistry.h"
#include "app/game/ui/gift/control/FriendPickerControl.h"
#include "app/game/ui/gift/model/FriendEntry.h"
#include "app/network/ServerLink.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace app {

class GiftFriendsPanel;

class SendFriendControl : public FriendPickerControl {
public:
    static constexpr const char* kModuleName = "SendFriendControl";
    static constexpr ModuleId kModule{"gift", kModuleName};
    static constexpr const char* kSendTip = "Send Success!";
    static constexpr std::int64_t kGiftKind = 1;

    // The next page after the saved "app_friend_cursors_after".
    void fetchFacebookFriends() override;
    void setSelectList(std::vector<std::string> ids) { selectList = std::move(ids); }
    // The send button: the ticked friends, in list order, get their gift.
    void onSendFriends();

    // The current page's entries in page order (one per friend id).
    const std::vector<FriendEntry::Ptr>& pageEntries() const { return mFbFriendList; }
    FriendEntry::Ptr entryOf(const std::string& fbId) const;
    const core::Value& pageCursors() const { return cursorsDict; }
    const std::vector<std::string>& getSelectList() const { return selectList; }
    std::shared_ptr<GiftFriendsPanel> panel() const;

protected:
    std::shared_ptr<FriendPickerPanel> buildPanel() override;
    void onFriendPage(const FriendPage& page) override;

private:
    void onSentList(std::uint64_t page, const ServerLink::Reply& reply);
    void onSendGift(std::uint64_t page, const ServerLink::Reply& reply);
    // A new row for every entry not yet sent, and the list shows them.
    void listUnsent(bool clearFirst);

    std::vector<FriendEntry::Ptr> mFbFriendList;
    std::map<std::string, FriendEntry::Ptr> mById;
    core::Value cursorsDict;  // {next, before, after} of the page, or absent
    std::vector<std::string> selectList;
    // Counts the pages, so that an answer about an older page changes nothing.
    std::uint64_t mPageNumber = 0;
};

} // namespace app
