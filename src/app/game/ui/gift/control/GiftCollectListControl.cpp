/*
 * Loads the gifts, pads a short list with friends and hands the result to the panel; the same
 * control sends off collected gifts and invitations. The path is fetchGiftList, onGiftList, then
 * either fill directly or a friend page first and fill from onFriendPage. mGiftList collects both
 * kinds of rows, gifts first. createView itself asks for nothing, so loading starts with a call of
 * fetchGiftList.
 */
#include "app/game/ui/gift/control/GiftCollectListControl.h"

#include "app/framework/command/Command.h"
#include "app/game/ui/gift/model/FriendEntry.h"
#include "app/game/ui/gift/view/GiftCollectListPanel.h"
#include "app/game/util/UserDefault.h"
#include "app/network/NetworkDelegate.h"
#include "qz/PlatformService.h"

namespace app {

void GiftCollectListControl::createView(const core::Value&) {
    auto panel = BasePanel::create<GiftCollectListPanel>(this, "GiftCollectListPanel");
    mPanel = panel;
    Command::showPanel(this, panel);
}

void GiftCollectListControl::fetchGiftList() {
    std::weak_ptr<IControl> weak = weak_from_this();
    NetworkDelegate::sendMessage("user.giftList", core::Value::record({{"length", kGiftPage}}),
                                 [weak](const ServerLink::Reply& reply) {
                                     // The reply can come after the tab was switched away; once
                                     // the control is gone the weak pointer yields null and the
                                     // reply is dropped.
                                     if (auto self = std::static_pointer_cast<GiftCollectListControl>(weak.lock()))
                                         self->onGiftList(reply);
                                 });
}

void GiftCollectListControl::onGiftList(const ServerLink::Reply& reply) {
    // An error reply leaves the tab as it is; the server link has shown its tip.
    if (!reply.ok || isDestroying())
        return;
    mGiftList = GiftEntry::fromGiftList(reply.payload.get("userGiftList"));
    // With 3 gifts a page of 5 friends is asked for, which makes 8 rows if all of them give an
    // entry; with 0 or with 10 gifts the list is filled at once.
    if (!mGiftList.empty() && mGiftList.size() < kPadBelow) {
        std::weak_ptr<IControl> weak = weak_from_this();
        mFriendQuery = FaceBookManager::getInstance().queryFriendPage(
            FaceBookManager::FriendSource::Friends, kFriendPage, "",
            UserDefault::getStringForKey("friend_cursors_after"), [weak](const FriendPage& page) {
                if (auto self = std::static_pointer_cast<GiftCollectListControl>(weak.lock()))
                    self->onFriendPage(page);
            });
        return;
    }
    fill();
}

void GiftCollectListControl::onFriendPage(const FriendPage& page) {
    if (isDestroying())
        return;
    // Without an answer the gifts are listed alone.
    if (page.answered) {
        const core::Value cursors = page.cursors();
        // Saving the cursors moves the next query that reads this prefix on to the following page.
        if (cursors.isRecord())
            FriendEntry::saveCursors("friend_cursors_", cursors);
        const core::Value friends = page.friends();
        for (const auto& f : friends.items()) {
            // A friend that gives no entry is skipped.
            if (auto entry = GiftEntry::fromFriend(f))
                mGiftList.push_back(std::move(entry));
        }
    }
    fill();
}

void GiftCollectListControl::fill() {
    if (auto p = panel())
        p->fillGiftList(mGiftList);
}

void GiftCollectListControl::onCollectGift(const std::vector<std::uint32_t>& ids) {
    // Collect all on a list without gifts ends here, with no request.
    if (ids.empty())
        return;
    core::Value list = core::Value::list();
    for (std::uint32_t id : ids)
        list.push(static_cast<std::int64_t>(id));
    NetworkDelegate::sendMessage("user.giftCollet", core::Value::record({{"ids", list}}),
                                 [](const ServerLink::Reply& reply) {
                                     // The coins come with the reply's changes; the row is gone already.
                                     if (reply.ok && reply.payload.get("ok") == core::Value(true))
                                         Command::showTips(kCollectTip);
                                 });
    if (auto p = panel())
        p->removeItems(ids);
}

void GiftCollectListControl::onCollectAll() {
    // The ids come from the panel's rows, not from mGiftList, which also holds the friends added
    // as padding.
    if (auto p = panel())
        onCollectGift(p->listedGiftIds());
}

void GiftCollectListControl::onInviteFriend(const std::string& fbId) {
    // Without an id there is nobody to invite.
    if (fbId.empty())
        return;
    qz::PlatformService::getInstance().inviteFriends(kInviteMessage, {fbId});
}

} // namespace app
