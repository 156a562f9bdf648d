// The send-gift friend picker: a page of friends who play, the server's word
// on who had a gift today, ticks, one request for the ticked friends, and
// the next page once the whole page has had its gift.

#include "app/gift/GiftFixture.h"

#include "app/game/ui/gift/view/SendFriendCellLayer.h"
#include "engine/scene/Sprite.h"
#include "qz/NetImageView.h"

namespace gifttest {
namespace {

class SendFriendTest : public GiftFixture {
protected:
    std::shared_ptr<app::SendFriendControl> openPicker() {
        app::Command::createModule("SendFriendControl");
        return picker();
    }
    static std::shared_ptr<app::SendFriendControl> picker() {
        return module<app::SendFriendControl>("SendFriendControl");
    }
    static std::shared_ptr<app::GiftFriendsPanel> panel() { return picker()->panel(); }
    // The rows on screen, in position order.
    static std::vector<std::shared_ptr<app::SendFriendCellLayer>> shownRows() {
        std::vector<std::shared_ptr<app::SendFriendCellLayer>> out;
        for (const auto& render : panel()->friendList()->getItemsList()) {
            auto cell = std::dynamic_pointer_cast<app::FriendCellNode>(render);
            if (auto row = cell ? std::dynamic_pointer_cast<app::SendFriendCellLayer>(cell->row()) : nullptr)
                out.push_back(row);
        }
        return out;
    }
    static std::vector<std::string> listedIds() {
        std::vector<std::string> out;
        for (const auto& e : panel()->listedEntries()) out.push_back(e->fb_id);
        return out;
    }
    static std::string ids(std::initializer_list<int> numbers) {
        std::string out;
        for (int n : numbers) out += (out.empty() ? "" : ",") + idOf(n);
        return out;
    }
    static Value sentRecord(int friendNumber, std::int64_t when) {
        return Value::record({{"facebookId", idOf(friendNumber)}, {"lastSendTime", when}});
    }
    static bool selectAllTicked() { return panel()->selectAllBox()->isSelected(); }
    void tick(std::size_t row) {
        auto box = shownRows().at(row)->getNode("cb_select");
        ASSERT_TRUE(box);
        ASSERT_TRUE(stage.tap(*box));
    }
    void tickSelectAll() { ASSERT_TRUE(stage.tap(*panel()->selectAllBox())); }
    // Opens on a page of ten app friends, friends 3, 5 and 8 gifted today.
    void openOnPageOfTen(int appFriends = 14) {
        fake->account().appFriends = friends(1, appFriends);
        openPicker();
        frames(1);  // the page
        reply("user.getListByFriends",
              Value::record({{"sendList", Value::list({sentRecord(3, kNoon - 60), sentRecord(5, kNoon - 3600),
                                                        sentRecord(8, kNoon - 7200)})}}));
        settleRows();
    }
};

TEST_F(SendFriendTest, APageIsCheckedWithTheServerAndFriendsGiftedTodayAreLeftOut) {
    app::UserDefault::setStringForKey("app_friend_cursors_after", "0");
    fake->account().appFriends = friends(1, 14);
    openPicker();
    ASSERT_EQ(fake->count("queryAppFriendList"), 1u);
    const Value args = fake->callsNamed("queryAppFriendList")[0].args;
    EXPECT_EQ(args.at(0), Value(10));
    EXPECT_EQ(args.at(1), Value(""));
    EXPECT_EQ(args.at(2), Value("0"));
    EXPECT_TRUE(lockOpen());
    EXPECT_FALSE(visible(*panel(), "panel_send"));
    EXPECT_FALSE(visible(*panel(), "panel_nothing"));

    frames(1);
    ASSERT_EQ(sentNamed("user.getListByFriends").size(), 1u);
    EXPECT_EQ(sentNamed("user.getListByFriends")[0]->fields,
              Value::record({{"facebookIds", ids({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})}}));
    EXPECT_TRUE(lockOpen());  // now the server check's

    // Friend 2 had a gift just before midnight UTC, so yesterday: listed.
    const std::int64_t lastMidnight = kNoon - 12 * 3600;
    reply("user.getListByFriends",
          Value::record({{"sendList", Value::list({sentRecord(3, kNoon - 60), sentRecord(5, lastMidnight),
                                                    sentRecord(8, kNoon - 7200), sentRecord(2, lastMidnight - 1),
                                                    sentRecord(40, kNoon)})}}));
    settleRows();
    EXPECT_FALSE(lockOpen());
    EXPECT_EQ(listedIds(), (std::vector<std::string>{idOf(1), idOf(2), idOf(4), idOf(6), idOf(7), idOf(9), idOf(10)}));
    ASSERT_EQ(shownRows().size(), 7u);
    EXPECT_EQ(textOf(shownRows()[0]->getNode("lbl_name")), "Friend 1");
    EXPECT_TRUE(panel()->selectAllBox()->isEnabled());
    EXPECT_TRUE(visible(*panel(), "panel_send"));
    EXPECT_FALSE(visible(*panel(), "panel_nothing"));
}

TEST_F(SendFriendTest, NobodyToOfferShowsTheNote) {
    // Every friend of the page gifted today.
    fake->account().appFriends = friends(1, 2);
    openPicker();
    frames(1);
    reply("user.getListByFriends",
          Value::record({{"sendList", Value::list({sentRecord(1, kNoon - 5), sentRecord(2, kNoon - 5)})}}));
    settleRows();
    EXPECT_TRUE(visible(*panel(), "panel_nothing"));
    EXPECT_FALSE(visible(*panel(), "panel_send"));
    EXPECT_FALSE(panel()->selectAllBox()->isEnabled());
    app::Command::destroyModule("SendFriendControl");

    // A page without friends: the note, and nothing asked of the server.
    link->sent.clear();
    fake->account().appFriends.clear();
    openPicker();
    frames(1);
    EXPECT_FALSE(lockOpen());
    EXPECT_TRUE(link->sent.empty());
    EXPECT_TRUE(visible(*panel(), "panel_nothing"));
}

TEST_F(SendFriendTest, TheSelectAllBoxFollowsTheRowsAndTicksThemAll) {
    openOnPageOfTen();
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_FALSE(selectAllTicked()) << i;
        tick(i);
    }
    EXPECT_TRUE(selectAllTicked());
    tick(4);  // cleared again
    EXPECT_FALSE(selectAllTicked());
    EXPECT_FALSE(picker()->entryOf(idOf(7))->isSelected);

    tickSelectAll();
    settleRows();
    for (const auto& e : panel()->listedEntries()) EXPECT_TRUE(e->isSelected) << e->fb_id;
    for (const auto& row : shownRows())
        EXPECT_TRUE(std::dynamic_pointer_cast<engine::CheckBox>(row->getNode("cb_select"))->isSelected());
    tickSelectAll();
    settleRows();
    for (const auto& e : panel()->listedEntries()) EXPECT_FALSE(e->isSelected) << e->fb_id;
}

TEST_F(SendFriendTest, SendingToTwoSendsOneRequestAndListsTheOthersAgain) {
    app::UserDefault::setStringForKey("app_friend_cursors_after", "0");
    openOnPageOfTen();
    ASSERT_TRUE(tapHandler("onSendFriendCallback"));  // nothing ticked
    EXPECT_TRUE(sentNamed("user.sendGift").empty());
    EXPECT_TRUE(tips.empty());

    tick(1);  // friend 2
    tick(3);  // friend 6
    ASSERT_TRUE(tapHandler("onSendFriendCallback"));
    ASSERT_EQ(sentNamed("user.sendGift").size(), 1u);
    EXPECT_EQ(sentNamed("user.sendGift")[0]->fields,
              Value::record({{"sendName", "Local Player"},
                             {"sendIcon", "http://127.0.0.1:1/me.png"},
                             {"recvGiftId", 1},
                             {"recvFaceBookId", ids({2, 6})}}));
    EXPECT_EQ(saved("app_friend_cursors_after"), "0");  // not before the reply

    reply("user.sendGift", Value::record({{"ok", true}}));
    EXPECT_EQ(tips, std::vector<std::string>{"Send Success!"});
    EXPECT_EQ(saved("app_friend_cursors_next"), "10");
    EXPECT_EQ(saved("app_friend_cursors_before"), "0");
    EXPECT_EQ(saved("app_friend_cursors_after"), "10");
    EXPECT_TRUE(picker()->entryOf(idOf(2))->hasSent);
    settleRows();
    EXPECT_EQ(listedIds(), (std::vector<std::string>{idOf(1), idOf(4), idOf(7), idOf(9), idOf(10)}));
    ASSERT_EQ(shownRows().size(), 5u);
    for (const auto& row : shownRows())
        EXPECT_FALSE(std::dynamic_pointer_cast<engine::CheckBox>(row->getNode("cb_select"))->isSelected());
    EXPECT_EQ(fake->count("queryAppFriendList"), 1u);  // still the same page
}

TEST_F(SendFriendTest, ARefusedSendChangesNothing) {
    openOnPageOfTen();
    tick(0);
    ASSERT_TRUE(tapHandler("onSendFriendCallback"));
    reply("user.sendGift", Value::record({{"ok", false}}));
    EXPECT_TRUE(tips.empty());
    EXPECT_TRUE(picker()->entryOf(idOf(1))->isSelected);
    EXPECT_FALSE(picker()->entryOf(idOf(1))->hasSent);
    EXPECT_TRUE(saved("app_friend_cursors_after").empty());
}

TEST_F(SendFriendTest, ASuccessOnAPageWithoutCursorsIsStillReportedAndMarksTheFriendsSent) {
    fake->setCannedAnswers(false);
    openPicker();
    const Value mark = fake->callsNamed("queryAppFriendList").at(0).args.at(3);
    Value page = Value::list();
    for (int i : {1, 2, 3}) page.push(Value::record({{"id", idOf(i)}, {"name", "Friend " + std::to_string(i)}}));
    app::Notify::dispatch("Notify_Fetch_Friend_List", Value::list({page, Value(), mark}));
    reply("user.getListByFriends");
    settleRows();
    EXPECT_TRUE(picker()->pageCursors().isAbsent());
    tick(0);
    ASSERT_TRUE(tapHandler("onSendFriendCallback"));
    reply("user.sendGift", Value::record({{"ok", true}}));
    EXPECT_EQ(tips, std::vector<std::string>{"Send Success!"});
    EXPECT_TRUE(picker()->entryOf(idOf(1))->hasSent);
    EXPECT_FALSE(app::UserDefault::store().has(app::UserDefault::getKey("app_friend_cursors_after")));
    settleRows();
    EXPECT_EQ(listedIds(), (std::vector<std::string>{idOf(2), idOf(3)}));
}

TEST_F(SendFriendTest, WhenTheWholePageHasItsGiftTheNextPageIsAskedFor) {
    openOnPageOfTen();
    tickSelectAll();
    ASSERT_TRUE(tapHandler("onSendFriendCallback"));
    EXPECT_EQ(sentNamed("user.sendGift")[0]->fields.getString("recvFaceBookId"), ids({1, 2, 4, 6, 7, 9, 10}));
    reply("user.sendGift", Value::record({{"ok", true}}));
    ASSERT_EQ(fake->count("queryAppFriendList"), 2u);
    EXPECT_EQ(fake->callsNamed("queryAppFriendList")[1].args.at(2), Value("10"));
    EXPECT_TRUE(lockOpen());
    // The rows stay until the next page has passed its check.
    EXPECT_EQ(shownRows().size(), 7u);
    frames(1);
    EXPECT_EQ(sentNamed("user.getListByFriends").back()->fields.getString("facebookIds"), ids({11, 12, 13, 14}));
    reply("user.getListByFriends");
    settleRows();
    EXPECT_EQ(listedIds(), (std::vector<std::string>{idOf(11), idOf(12), idOf(13), idOf(14)}));
    EXPECT_EQ(shownRows().size(), 4u);
}

TEST_F(SendFriendTest, EachRowKeepsOnePictureAcrossRedrawsAndAFriendWithoutOneGetsTheDefault) {
    fake->account().appFriends = friends(1, 4, true);
    fake->account().appFriends[2].url.clear();
    openPicker();
    frames(1);
    reply("user.getListByFriends");
    settleRows();
    tickSelectAll();
    settleRows();
    tickSelectAll();
    settleRows();
    const auto rows = shownRows();
    ASSERT_EQ(rows.size(), 4u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        auto place = rows[i]->getNode("spr_avatar");
        int pictures = 0;
        for (const auto& child : place->getParent()->getChildren())
            pictures += std::dynamic_pointer_cast<qz::NetImageView>(child) ? 1 : 0;
        EXPECT_EQ(pictures, i == 2 ? 0 : 1);
    }
    EXPECT_EQ(std::dynamic_pointer_cast<engine::Sprite>(rows[2]->getNode("spr_avatar"))->getFileName(),
              "gift/gifts_touxiang.png");
    EXPECT_EQ(rows[0]->avatarPicture()->getUrl(), "http://127.0.0.1:1/avatar1.png");
}

TEST_F(SendFriendTest, RowsGoWithTheirEntriesAndNothingOutlivesThePicker) {
    openOnPageOfTen();
    std::weak_ptr<engine::Widget> shown = shownRows().at(0);
    std::weak_ptr<app::FriendEntry> entry = picker()->entryOf(idOf(1));
    // Rows built for a list that is replaced before they are drawn.
    tick(0);
    ASSERT_TRUE(tapHandler("onSendFriendCallback"));
    reply("user.sendGift", Value::record({{"ok", true}}));
    std::weak_ptr<engine::Widget> neverShown = picker()->entryOf(idOf(2))->cell;
    app::Command::destroyModule("SendFriendControl");
    frames(1);
    EXPECT_TRUE(shown.expired());
    EXPECT_TRUE(entry.expired());
    EXPECT_TRUE(neverShown.expired());
}

TEST_F(SendFriendTest, OnlyPlainNumericIdsAreListedAndJoined) {
    fake->setCannedAnswers(false);
    openPicker();
    const Value mark = fake->callsNamed("queryAppFriendList").at(0).args.at(3);
    Value page = Value::list();
    for (const char* id : {"111", "2,22", "3 3", "abc", "", "444", "111"})
        page.push(Value::record({{"id", id}, {"name", std::string("n") + id}}));
    page.push(Value::record({{"id", 555}, {"name", "numeric"}}));
    app::Notify::dispatch("Notify_Fetch_Friend_List", Value::list({page, Value::record(), mark}));
    ASSERT_EQ(sentNamed("user.getListByFriends").size(), 1u);
    EXPECT_EQ(sentNamed("user.getListByFriends")[0]->fields.getString("facebookIds"), "111,444,555");
    EXPECT_EQ(app::FriendEntry::joinIds({"1", "2,3", "", "4"}), "1,4");
}

TEST_F(SendFriendTest, TheGuestConnectsAndTheFriendsLoadOnceTheTopBarHasBound) {
    loginInfo().guest = true;
    loginInfo().zruid = "100001";
    openPicker();
    frames(1);
    EXPECT_EQ(fake->count("queryAppFriendList"), 0u);
    EXPECT_TRUE(link->sent.empty());
    EXPECT_TRUE(visible(*panel(), "listview_content"));
    EXPECT_FALSE(panel()->friendList()->isVisible());

    ASSERT_TRUE(tapHandler("onConnectFBCallback"));
    ASSERT_EQ(fake->callsNamed("letUserLogin").size(), 1u);
    EXPECT_EQ(fake->callsNamed("letUserLogin")[0].args, Value::list({0}));
    EXPECT_FALSE(lockOpen());
    frames(1);  // "Notify_Login_Platform" for the social account
    EXPECT_FALSE(loginInfo().guest);
    EXPECT_EQ(loginInfo().zruid, fake->account().social.uid);
    EXPECT_EQ(loginInfo().zrsso, fake->account().social.sso);
    EXPECT_FALSE(visible(*panel(), "listview_content"));
    EXPECT_TRUE(panel()->friendList()->isVisible());
    EXPECT_EQ(fake->count("queryUserInfo"), 1u);
    EXPECT_TRUE(lockOpen());
    frames(1);  // the profile
    EXPECT_FALSE(lockOpen());
    EXPECT_EQ(loginInfo().fb_id, fake->account().fbId);
    EXPECT_EQ(loginInfo().name, "Local Player");
    EXPECT_EQ(fake->count("queryAppFriendList"), 0u);  // the binding is the top bar's

    app::Notify::dispatch(app::EventNames::Notify_FBInfo_Update);
    EXPECT_EQ(fake->count("queryAppFriendList"), 1u);
    frames(1);
    EXPECT_EQ(sentNamed("user.getListByFriends").size(), 1u);
}

TEST_F(SendFriendTest, ASignInThePickerDidNotStartIsLeftToOthers) {
    loginInfo().guest = true;
    openPicker();
    app::Notify::dispatch(app::EventNames::Notify_Login_Platform,
                          Value::record({{"zrsso", "s"}, {"zrperson", "p"}, {"uid", "7"}, {"type", 0}}));
    EXPECT_TRUE(loginInfo().guest);
    EXPECT_EQ(fake->count("queryUserInfo"), 0u);
    EXPECT_FALSE(lockOpen());
}

TEST_F(SendFriendTest, ANativeSideThatNeverAnswersLeavesNoLockUp) {
    fake->setCannedAnswers(false);
    openPicker();
    ASSERT_TRUE(lockOpen());
    stage.stepSeconds(app::FaceBookManager::kNativeTimeout + 0.1);
    EXPECT_FALSE(lockOpen());
    EXPECT_EQ(tips, std::vector<std::string>{app::FriendPickerControl::kTimeoutTip});
    EXPECT_FALSE(picker()->isWaitingForFriends());
    // The page that comes too late goes to nobody.
    const Value mark = fake->callsNamed("queryAppFriendList").at(0).args.at(3);
    app::Notify::dispatch("Notify_Fetch_Friend_List",
                          Value::list({Value::list({Value::record({{"id", "1"}})}), Value(), mark}));
    EXPECT_TRUE(link->sent.empty());

    // The profile of a connecting guest, too.
    app::Command::destroyModule("SendFriendControl");
    loginInfo().guest = true;
    openPicker();
    ASSERT_TRUE(tapHandler("onConnectFBCallback"));
    app::Notify::dispatch(app::EventNames::Notify_Login_Platform,
                          Value::record({{"zrsso", "s"}, {"zrperson", "p"}, {"uid", "7"}, {"type", 0}}));
    ASSERT_TRUE(lockOpen());
    stage.stepSeconds(app::FaceBookManager::kNativeTimeout + 0.1);
    EXPECT_FALSE(lockOpen());
}

} // namespace
} // namespace gifttest
