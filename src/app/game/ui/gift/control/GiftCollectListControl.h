#pragma once
// The gift window's collect tab: the gifts friends sent to the player, one
// row each with a collect button; a short list (one to nine gifts) is padded
// with up to five Facebook friends to invite. A guest sees the empty state
// and nothing is asked. The server credits a collected gift's coins through
// the reply's changes; the tab removes the row at once and shows a tip.
//
// The friend page it asks for is its own (FaceBookManager marks the query):
// a page that the invite picker above it asked for never reaches this tab.

#include "app/framework/control/BaseControl.h"
#include "app/framework/manager/ModuleRegistry.h"
#include "app/game/FaceBookManager.h"
#include "app/game/ui/gift/model/GiftEntry.h"
#include "app/network/ServerLink.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace app {

class GiftCollectListPanel;

class GiftCollectListControl : public BaseControl {
public:
    static constexpr const char* kModuleName = "GiftCollectListControl";
    static constexpr ModuleId kModule{"gift", kModuleName};
    static constexpr int kGiftPage = 5;
    // A list shorter than this (and not empty) is padded with friends.
    static constexpr std::size_t kPadBelow = 10;
    static constexpr int kFriendPage = 5;
    static constexpr const char* kCollectTip = "Collect Success!";
    static constexpr const char* kInviteMessage = "Hello...";

    void createView(const core::Value& argu) override;

    // "user.giftList" {length = 5}.
    void fetchGiftList();
    // "user.giftCollet" {ids}, then the rows of those gifts go at once.
    void onCollectGift(const std::vector<std::uint32_t>& ids);
    // Every gift the list shows.
    void onCollectAll();
    // The platform's invitation to one friend; nothing is awaited.
    void onInviteFriend(const std::string& fbId);

    // Waiting for the friend page it asked for.
    bool isWaitingForFriends() const { return mFriendQuery.pending(); }
    const std::vector<GiftEntry::Ptr>& giftList() const { return mGiftList; }
    std::shared_ptr<GiftCollectListPanel> panel() const { return mPanel.lock(); }

private:
    void onGiftList(const ServerLink::Reply& reply);
    void onFriendPage(const FriendPage& page);
    void fill();

    std::weak_ptr<GiftCollectListPanel> mPanel;
    std::vector<GiftEntry::Ptr> mGiftList;
    FriendPageRequest mFriendQuery;
};

} // namespace app
