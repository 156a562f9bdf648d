// The invite-friends picker: ten Facebook friends a page, each page's
// cursors saved as it comes, one invitation call for the ticked friends.

#include "app/gift/GiftFixture.h"

#include "app/game/ui/gift/view/InviteFriendCellLayer.h"

namespace gifttest {
namespace {

class InviteFriendTest : public GiftFixture {
protected:
    std::shared_ptr<app::InviteFriendControl> openPicker() {
        app::Command::createModule("InviteFriendControl");
        return picker();
    }
    static std::shared_ptr<app::InviteFriendControl> picker() {
        return module<app::InviteFriendControl>("InviteFriendControl");
    }
    static std::shared_ptr<app::InviteFriendPanel> panel() { return picker()->panel(); }
    static std::vector<std::string> listedIds() {
        std::vector<std::string> out;
        for (const auto& e : panel()->listedEntries()) out.push_back(e->fb_id);
        return out;
    }
    static std::vector<std::string> idsOf(int from, int count) {
        std::vector<std::string> out;
        for (int i = from; i < from + count; ++i) out.push_back(idOf(i));
        return out;
    }
    void tick(std::size_t row) {
        auto cell = std::dynamic_pointer_cast<app::FriendCellNode>(panel()->friendList()->getItemsList().at(row));
        ASSERT_TRUE(cell && cell->row());
        ASSERT_TRUE(stage.tap(*std::dynamic_pointer_cast<app::BasePanel>(cell->row())->getNode("cb_select")));
    }
};

TEST_F(InviteFriendTest, APageOfTenIsListedInOrderAndItsCursorsSaved) {
    fake->account().friends = friends(1, 25);
    openPicker();
    const Value args = fake->callsNamed("queryFriendList").at(0).args;
    EXPECT_EQ(args.at(0), Value(10));
    EXPECT_EQ(args.at(1), Value(""));
    EXPECT_EQ(args.at(2), Value(""));
    EXPECT_TRUE(lockOpen());
    EXPECT_FALSE(panel()->selectAllBox()->isEnabled());
    frames(1);
    settleRows();
    EXPECT_FALSE(lockOpen());
    EXPECT_EQ(listedIds(), idsOf(1, 10));
    EXPECT_EQ(panel()->friendList()->getItemsList().size(), 10u);
    EXPECT_TRUE(panel()->selectAllBox()->isEnabled());
    EXPECT_TRUE(visible(*panel(), "panel_invite"));
    EXPECT_EQ(saved("friend_cursors_next"), "10");
    EXPECT_EQ(saved("friend_cursors_before"), "0");
    EXPECT_EQ(saved("friend_cursors_after"), "10");

    // Closed and opened again: the next ten.
    ASSERT_TRUE(tapHandler("onClickCloseCallback"));
    EXPECT_FALSE(picker());
    openPicker();
    frames(1);
    EXPECT_EQ(fake->callsNamed("queryFriendList").at(1).args.at(2), Value("10"));
    EXPECT_EQ(listedIds(), idsOf(11, 10));
}

TEST_F(InviteFriendTest, InvitingSendsOneCallForTheTickedFriendsInListOrder) {
    fake->account().friends = friends(1, 10);
    openPicker();
    frames(1);
    settleRows();
    ASSERT_TRUE(tapHandler("onInviteFriendCallback"));
    EXPECT_EQ(fake->count("inviteFriends"), 0u);

    tick(7);
    tick(2);
    tick(4);
    ASSERT_TRUE(tapHandler("onInviteFriendCallback"));
    ASSERT_EQ(fake->count("inviteFriends"), 1u);
    EXPECT_EQ(fake->callsNamed("inviteFriends")[0].args,
              Value::list({"Hello...", Value::list({idOf(3), idOf(5), idOf(8)})}));
    EXPECT_FALSE(lockOpen());
    EXPECT_TRUE(tips.empty());
    int ticked = 0;
    for (const auto& e : panel()->listedEntries()) ticked += e->isSelected ? 1 : 0;
    EXPECT_EQ(ticked, 3);
}

TEST_F(InviteFriendTest, AnEmptyPageDisablesSelectAll) {
    fake->account().friends.clear();
    openPicker();
    frames(1);
    EXPECT_FALSE(lockOpen());
    EXPECT_TRUE(panel()->listedEntries().empty());
    EXPECT_FALSE(panel()->selectAllBox()->isEnabled());
}

TEST_F(InviteFriendTest, AGuestSeesThePlaceholderUntilTheTopBarHasBoundTheAccount) {
    fake->account().friends = friends(1, 3);
    loginInfo().guest = true;
    openPicker();
    frames(1);
    EXPECT_EQ(fake->count("queryFriendList"), 0u);
    EXPECT_TRUE(visible(*panel(), "listview_content"));
    EXPECT_FALSE(visible(*panel(), "panel_invite"));

    ASSERT_TRUE(tapHandler("onConnectFBCallback"));
    EXPECT_EQ(fake->callsNamed("letUserLogin").at(0).args, Value::list({0}));
    frames(2);  // signed in, then the profile
    EXPECT_TRUE(visible(*panel(), "panel_invite"));
    EXPECT_FALSE(lockOpen());
    EXPECT_EQ(fake->count("queryFriendList"), 0u);
    app::Notify::dispatch(app::EventNames::Notify_FBInfo_Update);
    frames(1);
    EXPECT_EQ(listedIds(), idsOf(1, 3));
}

TEST_F(InviteFriendTest, ANativeSideThatNeverAnswersLeavesNoLockUp) {
    fake->setCannedAnswers(false);
    openPicker();
    ASSERT_TRUE(lockOpen());
    stage.stepSeconds(app::FaceBookManager::kNativeTimeout + 0.1);
    EXPECT_FALSE(lockOpen());
    EXPECT_EQ(tips, std::vector<std::string>{app::FriendPickerControl::kTimeoutTip});
    ASSERT_TRUE(tapHandler("onClickCloseCallback"));
    EXPECT_FALSE(picker());
}

} // namespace
} // namespace gifttest
