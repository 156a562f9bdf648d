/*
 * Lists friends who have not had a gift from the player today and sends a gift to the ticked ones.
 * A page is reduced to usable ids, checked with the server through user.getListByFriends, and only
 * then listed by onSentList. Sending goes through onSendFriends and onSendGift, which drops the
 * served rows or moves on to the next page. mFbFriendList and mById share the same entries, and
 * mPageNumber ties each reply to the page it was asked for.
 */
#include "app/game/ui/gift/control/SendFriendControl.h"

#include "app/base/Debug.h"
#include "app/data/GameDataCenter.h"
#include "app/framework/command/Command.h"
#include "app/game/ui/gift/view/GiftFriendsPanel.h"
#include "app/game/ui/gift/view/SendFriendCellLayer.h"
#include "app/game/util/TimeManager.h"
#include "app/game/util/UserDefault.h"
#include "app/network/NetworkDelegate.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {
// Number of the 86400-second day a time falls in: 86399 gives 0, 86400 gives 1.
std::int64_t dayOf(double seconds) { return static_cast<std::int64_t>(std::floor(seconds / 86400.0)); }
} // namespace

std::shared_ptr<FriendPickerPanel> SendFriendControl::buildPanel() {
    return BasePanel::create<GiftFriendsPanel>(this, "GiftFriendsPanel");
}

std::shared_ptr<GiftFriendsPanel> SendFriendControl::panel() const {
    return std::dynamic_pointer_cast<GiftFriendsPanel>(pickerPanel());
}

FriendEntry::Ptr SendFriendControl::entryOf(const std::string& fbId) const {
    auto it = mById.find(fbId);
    return it == mById.end() ? nullptr : it->second;
}

void SendFriendControl::fetchFacebookFriends() {
    Debug::log("SendFriendControl: friends before \"%s\"", UserDefault::getStringForKey("app_friend_cursors_before"));
    queryPage(FaceBookManager::FriendSource::AppFriends, UserDefault::getStringForKey("app_friend_cursors_after"));
}

void SendFriendControl::onFriendPage(const FriendPage& page) {
    // Counted for an absent page too, so replies still under way for the page before no longer
    // match.
    ++mPageNumber;
    mFbFriendList.clear();
    mById.clear();
    cursorsDict = {};
    auto p = panel();
    if (page.data.isAbsent()) {
        if (p)
            p->fillData({});
        return;
    }
    cursorsDict = page.cursors();
    for (auto& entry : FriendEntry::fromFriends(page.friends())) {
        // An id that cannot go into a request cannot get a gift either.
        if (!FriendEntry::isPlainId(entry->fb_id) || mById.count(entry->fb_id))
            continue;
        // The map takes its copy first, because the move on the next line leaves entry null.
        mById[entry->fb_id] = entry;
        mFbFriendList.push_back(std::move(entry));
    }
    if (mFbFriendList.empty()) {
        if (p)
            p->fillData({});
        return;
    }
    std::vector<std::string> ids;
    for (const auto& e : mFbFriendList)
        ids.push_back(e->fb_id);
    std::weak_ptr<IControl> weak = weak_from_this();
    const std::uint64_t number = mPageNumber;
    NetworkDelegate::sendMessage("user.getListByFriends",
                                 core::Value::record({{"facebookIds", FriendEntry::joinIds(ids)}}),
                                 [weak, number](const ServerLink::Reply& reply) {
                                     if (auto self = std::static_pointer_cast<SendFriendControl>(weak.lock()))
                                         self->onSentList(number, reply);
                                 });
}

void SendFriendControl::onSentList(std::uint64_t page, const ServerLink::Reply& reply) {
    // An error keeps what the list showed; the server link has shown its tip.
    if (!reply.ok || page != mPageNumber || isDestroying())
        return;
    const std::int64_t today = dayOf(TimeManager::getServerTime());
    const core::Value sent = reply.payload.get("sendList");
    for (const auto& record : sent.items()) {
        const core::Value id = record.get("facebookId");
        // The id may arrive as text or as another value; either way it becomes the text that mById
        // is keyed by.
        auto entry = entryOf(id.isString() ? id.asString() : id.toString());
        const core::Value last = record.get("lastSendTime");
        // The mark is for the current server day: a gift sent at second 86390 no longer counts at
        // 86410, though only 20 seconds have passed.
        if (entry && last.isNumber() && dayOf(last.asDouble()) == today)
            entry->hasSent = true;
    }
    listUnsent(false);
}

// Builds a new cell for each friend of the current page not yet served and hands those entries to
// the panel. onSentList passes false for a new page; onSendGift passes true, so the rows shown
// before the sending are cleared first.
void SendFriendControl::listUnsent(bool clearFirst) {
    std::vector<FriendEntry::Ptr> listed;
    for (const auto& entry : mFbFriendList) {
        if (entry->hasSent)
            continue;
        entry->cell = BasePanel::create<SendFriendCellLayer>(this, "SendFriendCellLayer");
        listed.push_back(entry);
    }
    auto p = panel();
    if (!p)
        return;
    if (clearFirst)
        p->clearQZScrollView();
    p->fillData(listed);
}

void SendFriendControl::onSendFriends() {
    auto p = panel();
    if (!p)
        return;
    std::vector<std::string> ids;
    for (const auto& entry : p->listedEntries()) {
        // hasSent is checked as well as the tick, so an entry already marked as served is left
        // out.
        if (entry->isSelected && !entry->hasSent)
            ids.push_back(entry->fb_id);
    }
    setSelectList(ids);
    if (selectList.empty())
        return;
    const auto& login = *GameDataCenter::instance().LoginInfo;
    std::weak_ptr<IControl> weak = weak_from_this();
    const std::uint64_t number = mPageNumber;
    NetworkDelegate::sendMessage("user.sendGift",
                                 core::Value::record({{"sendName", login.name},
                                                      {"sendIcon", login.avatarUrl},
                                                      {"recvGiftId", kGiftKind},
                                                      {"recvFaceBookId", FriendEntry::joinIds(selectList)}}),
                                 [weak, number](const ServerLink::Reply& reply) {
                                     if (auto self = std::static_pointer_cast<SendFriendControl>(weak.lock()))
                                         self->onSendGift(number, reply);
                                 });
}

void SendFriendControl::onSendGift(std::uint64_t page, const ServerLink::Reply& reply) {
    // An error or a refusal changes nothing: the ticks stay, no tip.
    if (!reply.ok || reply.payload.get("ok") != core::Value(true) || isDestroying())
        return;
    // The cursors are saved only once a gift is accepted, so a picker closed without sending asks
    // for the same page at its next opening. This must come before the fetch below, which reads
    // the saved cursor to get the following page.
    if (page == mPageNumber && cursorsDict.isRecord())
        FriendEntry::saveCursors("app_friend_cursors_", cursorsDict);
    Command::showTips(kSendTip);
    if (page != mPageNumber)
        return;  // another page came meanwhile: its own check decides
    for (const auto& id : selectList) {
        if (auto entry = entryOf(id)) {
            entry->hasSent = true;
            entry->isSelected = false;
        }
    }
    // Looks at the whole page, not only this sending: with 10 friends, 4 served earlier today and
    // the other 6 ticked now, all are sent and the next page is fetched. With 5 ticked, the one
    // left is listed again.
    const bool allSent = std::all_of(mFbFriendList.begin(), mFbFriendList.end(),
                                     [](const FriendEntry::Ptr& e) { return e->hasSent; });
    if (allSent) {
        // The rows stay until the next page has passed its check.
        fetchFacebookFriends();
        return;
    }
    listUnsent(true);
}

} // namespace app
