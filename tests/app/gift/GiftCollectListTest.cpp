// The collect tab: gifts from the server, padded with friends to invite
// when the list is short, collected one row at a time.

#include "app/gift/GiftFixture.h"

#include "engine/ui/ListView.h"

namespace gifttest {
namespace {

class GiftCollectListTest : public GiftFixture {
protected:
    std::shared_ptr<app::GiftCollectListControl> openTab() {
        app::Command::createModule("GiftCollectListControl");
        return module<app::GiftCollectListControl>("GiftCollectListControl");
    }
    static std::shared_ptr<app::GiftCollectListPanel> tabPanel() {
        auto c = module<app::GiftCollectListControl>("GiftCollectListControl");
        return c ? c->panel() : nullptr;
    }
    static std::vector<std::shared_ptr<app::CollectGiftCellLayer>> rows() { return tabPanel()->rows(); }
    // "gift <sender>" or "invite <name>" per row, in list order.
    static std::vector<std::string> rowLabels() {
        std::vector<std::string> out;
        for (const auto& row : rows())
            out.push_back((row->entry()->isInvite ? "invite " : "gift ") + textOf(row->getNode("nameLabel")));
        return out;
    }
    // The tab open with `count` gifts listed (padding page answered).
    void openWithGifts(int count) {
        openTab();
        reply("user.giftList", Value::record({{"userGiftList", giftRecords(count)}}));
        frames(1);
    }
};

TEST_F(GiftCollectListTest, AGuestSeesTheEmptyStateAndNothingIsAsked) {
    loginInfo().guest = true;
    openTab();
    frames(2);
    EXPECT_TRUE(link->sent.empty());
    EXPECT_TRUE(fake->calls().empty());
    EXPECT_FALSE(visible(*tabPanel(), "collectNode"));
    EXPECT_TRUE(visible(*tabPanel(), "noCollectNode"));
    EXPECT_FALSE(lockOpen());
}

// Only a list of one to nine gifts is padded with (up to five) friends.
TEST_F(GiftCollectListTest, OnlyAShortListIsPaddedWithFriendsToInvite) {
    struct Case {
        int gifts;
        bool padded;
    };
    for (Case c : {Case{0, false}, Case{1, true}, Case{3, true}, Case{9, true}, Case{10, false}, Case{12, false}}) {
        SCOPED_TRACE(c.gifts);
        fake->account().friends = friends(1, 7);
        fake->clearCalls();
        openTab();
        ASSERT_EQ(sentNamed("user.giftList").size(), 1u);
        EXPECT_EQ(sentNamed("user.giftList")[0]->fields, Value::record({{"length", 5}}));
        reply("user.giftList", c.gifts ? Value::record({{"userGiftList", giftRecords(c.gifts)}}) : Value::record());
        EXPECT_EQ(fake->count("queryFriendList"), c.padded ? 1u : 0u);
        EXPECT_EQ(lockOpen(), c.padded);
        frames(1);
        EXPECT_FALSE(lockOpen());
        const auto labels = rowLabels();
        ASSERT_EQ(labels.size(), static_cast<std::size_t>(c.gifts + (c.padded ? 5 : 0)));
        if (c.padded) {
            EXPECT_EQ(labels[0], "gift Sender 1");
            EXPECT_EQ(labels[c.gifts], "invite Friend 1");
            EXPECT_EQ(labels.back(), "invite Friend 5");
        }
        EXPECT_EQ(visible(*tabPanel(), "collectNode"), c.gifts > 0);
        EXPECT_EQ(visible(*tabPanel(), "noCollectNode"), c.gifts == 0);
        app::Command::destroyModule("GiftCollectListControl");
        link->sent.clear();
        app::UserDefault::setStringForKey("friend_cursors_after", "");
    }
}

TEST_F(GiftCollectListTest, ThePaddingPageIsAskedAfterTheSavedCursorAndItsCursorsAreSaved) {
    fake->account().friends = friends(1, 12);
    app::UserDefault::setStringForKey("friend_cursors_after", "5");
    openWithGifts(3);
    const auto query = fake->callsNamed("queryFriendList");
    ASSERT_EQ(query.size(), 1u);
    EXPECT_EQ(query[0].args.at(0), Value(5));
    EXPECT_EQ(query[0].args.at(1), Value(""));
    EXPECT_EQ(query[0].args.at(2), Value("5"));
    EXPECT_EQ(rowLabels().at(3), "invite Friend 6");
    EXPECT_EQ(saved("friend_cursors_next"), "10");
    EXPECT_EQ(saved("friend_cursors_before"), "5");
    EXPECT_EQ(saved("friend_cursors_after"), "10");
}

TEST_F(GiftCollectListTest, RowsShowTheSenderAndTheGiftTextAndKeepGiftAndInviteIdsApart) {
    fake->account().friends = friends(1, 1);
    openTab();
    Value gifts = giftRecords(2);
    gifts.at(1).set("giftId", 99);  // a kind the table does not know
    reply("user.giftList", Value::record({{"userGiftList", gifts}}));
    frames(1);
    const auto list = rows();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(textOf(list[0]->getNode("descLabel")), "sent you 500 free coins!");
    EXPECT_EQ(textOf(list[1]->getNode("descLabel")), "sent you a gift!");  // the layout's own
    EXPECT_TRUE(visible(*list[0], "collectButton"));
    EXPECT_FALSE(visible(*list[0], "inviteButton"));
    EXPECT_FALSE(visible(*list[2], "collectButton"));
    EXPECT_TRUE(visible(*list[2], "inviteButton"));
    EXPECT_FALSE(visible(*list[2], "descLabel"));

    EXPECT_EQ(list[0]->entry()->id, 501u);
    EXPECT_EQ(list[0]->entry()->userId, 71u);
    EXPECT_TRUE(list[0]->entry()->fbId.empty());
    EXPECT_EQ(list[2]->entry()->fbId, idOf(1));
    EXPECT_EQ(list[2]->entry()->id, 0u);
    EXPECT_EQ(list[2]->entry()->userId, 0u);
}

TEST_F(GiftCollectListTest, CollectingRemovesTheRowAtOnceAndTheTipFollowsASuccessfulReply) {
    fake->account().friends = friends(1, 2);
    openWithGifts(2);
    ASSERT_EQ(rows().size(), 4u);

    ASSERT_TRUE(stage.tap(*rows()[0]->getNode("collectButton")));
    ASSERT_EQ(sentNamed("user.giftCollet").size(), 1u);
    EXPECT_EQ(sentNamed("user.giftCollet")[0]->fields, Value::record({{"ids", Value::list({501})}}));
    EXPECT_EQ(rowLabels(), (std::vector<std::string>{"gift Sender 2", "invite Friend 1", "invite Friend 2"}));
    EXPECT_TRUE(tips.empty());
    reply("user.giftCollet", Value::record({{"ok", true}}));
    EXPECT_EQ(tips, std::vector<std::string>{"Collect Success!"});

    // A refusal shows nothing; the row stays gone until the next load.
    ASSERT_TRUE(stage.tap(*rows()[0]->getNode("collectButton")));
    reply("user.giftCollet", Value::record({{"ok", false}}));
    EXPECT_EQ(tips.size(), 1u);
    // The last gift gone: the list state stays, with the invite rows.
    EXPECT_TRUE(visible(*tabPanel(), "collectNode"));
    EXPECT_EQ(rowLabels(), (std::vector<std::string>{"invite Friend 1", "invite Friend 2"}));
}

TEST_F(GiftCollectListTest, CollectAllCollectsEveryListedGiftInOneRequest) {
    fake->account().friends = friends(1, 2);
    openWithGifts(3);
    ASSERT_TRUE(tapHandler("onCollectAllCallback"));
    ASSERT_EQ(sentNamed("user.giftCollet").size(), 1u);
    EXPECT_EQ(sentNamed("user.giftCollet")[0]->fields, Value::record({{"ids", Value::list({501, 502, 503})}}));
    EXPECT_EQ(rowLabels(), (std::vector<std::string>{"invite Friend 1", "invite Friend 2"}));
}

TEST_F(GiftCollectListTest, AnInviteRowInvitesItsFriendEachTimeAndStays) {
    fake->account().friends = friends(1, 1);
    openWithGifts(1);
    auto invite = rows().at(1)->getNode("inviteButton");
    ASSERT_TRUE(stage.tap(*invite));
    ASSERT_TRUE(stage.tap(*invite));
    const auto calls = fake->callsNamed("inviteFriends");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].args, Value::list({"Hello...", Value::list({idOf(1)})}));
    EXPECT_EQ(rows().size(), 2u);
    EXPECT_TRUE(tapHandler("onInviteFriendsCallback"));
    EXPECT_TRUE(isOpen("InviteFriendControl"));
}

TEST_F(GiftCollectListTest, OnlyItsOwnFriendPageIsTaken) {
    fake->setCannedAnswers(false);
    auto tab = openTab();
    reply("user.giftList", Value::record({{"userGiftList", giftRecords(2)}}));
    ASSERT_TRUE(tab->isWaitingForFriends());
    const Value mark = fake->callsNamed("queryFriendList").at(0).args.at(3);
    const Value friend9 = Value::record({{"id", idOf(9)}, {"name", "Friend 9"}, {"url", ""}});
    // Another asker's page, and an unmarked one: not this tab's.
    app::Notify::dispatch("Notify_Fetch_Friend_List",
                          Value::list({Value::list({friend9}), Value::record(), mark.asInt() + 1}));
    app::Notify::dispatch("Notify_Fetch_Friend_List", Value::list({Value::list({friend9}), Value::record()}));
    EXPECT_TRUE(tab->isWaitingForFriends());
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(lockOpen());
    app::Notify::dispatch("Notify_Fetch_Friend_List", Value::list({Value::list(), Value(), mark}));
    EXPECT_FALSE(tab->isWaitingForFriends());
    EXPECT_FALSE(lockOpen());
    EXPECT_EQ(rowLabels(), (std::vector<std::string>{"gift Sender 1", "gift Sender 2"}));
}

TEST_F(GiftCollectListTest, TheInvitePickersPageLeavesTheTabUnchanged) {
    fake->account().friends = friends(1, 20);
    openWithGifts(2);
    const auto before = rowLabels();
    ASSERT_EQ(before.size(), 7u);
    app::Command::createModule("InviteFriendControl");
    frames(1);
    ASSERT_EQ(module<app::InviteFriendControl>("InviteFriendControl")->pageEntries().size(), 10u);
    EXPECT_EQ(rowLabels(), before);
}

TEST_F(GiftCollectListTest, ANativeSideThatNeverAnswersListsTheGiftsAloneAfterTheTimeOut) {
    fake->setCannedAnswers(false);
    openTab();
    reply("user.giftList", Value::record({{"userGiftList", giftRecords(3)}}));
    ASSERT_TRUE(lockOpen());
    stage.stepSeconds(app::FaceBookManager::kNativeTimeout - 0.5);
    EXPECT_TRUE(lockOpen());
    stage.stepSeconds(1);
    EXPECT_FALSE(lockOpen());
    EXPECT_EQ(rowLabels(), (std::vector<std::string>{"gift Sender 1", "gift Sender 2", "gift Sender 3"}));
    EXPECT_TRUE(saved("friend_cursors_after").empty());
}

TEST_F(GiftCollectListTest, AnErrorReplyLeavesTheTabAsTheLayoutHasIt) {
    openTab();
    link->failWith(lastIndexOf("user.giftList"), "error");
    EXPECT_FALSE(lockOpen());
    EXPECT_TRUE(visible(*tabPanel(), "collectNode"));
    EXPECT_FALSE(visible(*tabPanel(), "noCollectNode"));
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(fake->count("queryFriendList"), 0u);
}

} // namespace
} // namespace gifttest
