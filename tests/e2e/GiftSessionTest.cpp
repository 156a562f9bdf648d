// A player's gift session end to end against the local game server and the
// scripted platform bridge: log in with Facebook, open the gift window as
// the lobby's gift button does, collect a gift a friend sent, and send gifts
// to two friends who play. Each step is drawn off screen; the pictures stay
// in the build tree under test_artifacts/gift (missing art shows as
// labelled boxes).

#include "e2e/LoginE2EFixture.h"

#include "app/game/FaceBookManager.h"
#include "app/game/ResourceManager.h"
#include "app/game/ui/ScreenModules.h"
#include "app/game/ui/gift/control/GiftCollectListControl.h"
#include "app/game/ui/gift/control/InviteFriendControl.h"
#include "app/game/ui/gift/control/SendFriendControl.h"
#include "app/game/ui/gift/view/CollectGiftCellLayer.h"
#include "app/game/ui/gift/view/FriendCellLayer.h"
#include "app/game/ui/gift/view/FriendCellNode.h"
#include "app/game/ui/gift/view/GiftCollectListPanel.h"
#include "app/game/ui/gift/view/GiftFriendsPanel.h"
#include "app/game/ui/gift/view/InviteFriendPanel.h"
#include "app/network/UserInterface.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/testing/StageScript.h"
#include "engine/ui/CheckBox.h"

#include <filesystem>

namespace logine2e {
namespace {

using core::Value;

const std::string kPlayerFb = "900000000000001";
const std::string kAliceFb = "900000000000011";
const std::string kBobFb = "900000000000012";

class GiftSessionTest : public LoginE2EFixture {
protected:
    void SetUp() override {
        app::FaceBookManager::getInstance().reset();
        LoginE2EFixture::SetUp();
        app::ResourceManager::loadAllModules();
        app::ScreenModules::registerAll();
        // The lobby's own modules are other screens' business: an empty
        // lobby with the game's layers stands in for it.
        app::GameManager::registerScene("LobbyScene", [](const Value&) { return testsupport::makeGameScene(); });
        artifacts = std::filesystem::path(SLOTS_RUNTIME_RES_DIR).parent_path().parent_path() / "test_artifacts" /
                    "gift";
        std::filesystem::create_directories(artifacts);
    }
    void TearDown() override {
        app::FaceBookManager::getInstance().reset();
        LoginE2EFixture::TearDown();
    }

    // A friend's account on the server; its token.
    std::string serverLogin(const std::string& fbId) {
        return server->withGame([&fbId](fakeserver::FakeGame& g) {
            return g.handle("user.login", "", Value::record({{"guest", 0}, {"facebookId", fbId}}), kNoon)
                .payload.getString("token");
        });
    }
    fakeserver::GameReply serverCall(const std::string& token, const std::string& action, const Value& req) {
        return server->withGame([&](fakeserver::FakeGame& g) { return g.handle(action, token, req, kNoon); });
    }

    bool tapHandler(const std::string& callback) {
        auto node = engine::StageScript::findTarget(stage, "@" + callback);
        return node && stage.tap(*node);
    }
    // Frames until no request and no native wait is out and the lock is down.
    bool idle() {
        return pump([] {
            return app::NetworkDelegate::pendingRequests() == 0 &&
                   app::FaceBookManager::getInstance().pendingPages() == 0 && !testsupport::waitingLockOpen();
        });
    }
    void shoot(const std::string& name) {
        renderer.draw(*engine::Director::getInstance().getRunningScene());
        EXPECT_TRUE(renderer.savePng((artifacts / name).string())) << name;
    }

    static std::shared_ptr<app::GiftCollectListPanel> collectTab() {
        auto c = app::Command::getModuleAs<app::GiftCollectListControl>("GiftCollectListControl");
        return c ? c->panel() : nullptr;
    }
    static std::shared_ptr<app::GiftFriendsPanel> sendPicker() {
        auto c = app::Command::getModuleAs<app::SendFriendControl>("SendFriendControl");
        return c ? c->panel() : nullptr;
    }
    static std::vector<std::shared_ptr<app::BasePanel>> pickerRows(const app::FriendPickerPanel& picker) {
        std::vector<std::shared_ptr<app::BasePanel>> out;
        for (const auto& render : picker.friendList()->getItemsList()) {
            auto cell = std::dynamic_pointer_cast<app::FriendCellNode>(render);
            if (auto row = cell ? std::dynamic_pointer_cast<app::BasePanel>(cell->row()) : nullptr)
                out.push_back(row);
        }
        return out;
    }

    engine::OffscreenRenderer renderer;  // first, so the labels measure with its fonts
    std::filesystem::path artifacts;
};

TEST_F(GiftSessionTest, OpenTheGiftsCollectOneAndSendGiftsToTwoFriends) {
    ASSERT_TRUE(renderer.ok());
    const char* names[] = {"Alice", "Bob", "Carol", "Dan", "Erin", "Frank", "Grace",
                           "Heidi", "Ivan", "Judy", "Mallory", "Niaj", "Olivia", "Peggy"};
    fake->account().friends.clear();
    for (int i = 0; i < 14; ++i)
        fake->account().friends.push_back({std::to_string(900000000000011 + i), std::string(names[i]) + " Local", ""});
    fake->account().appFriends = {{kAliceFb, "Alice Local", ""},
                                  {kBobFb, "Bob Local", ""},
                                  {"900000000000013", "Carol Local", ""}};

    // The player logs in with Facebook and lands in the lobby.
    app::UserInterface::login(Value::record({{"id", 0},
                                             {"lang", "en"},
                                             {"sso", fake->account().social.sso},
                                             {"person", fake->account().social.person},
                                             {"deviceType", 3},
                                             {"deviceId", "gift-session"},
                                             {"guest", 0},
                                             {"facebookId", kPlayerFb}}));
    ASSERT_TRUE(pump([] { return app::Command::getCurScene().name == "LobbyScene"; }));
    auto& login = *app::GameDataCenter::instance().LoginInfo;
    login.guest = false;
    login.fb_id = kPlayerFb;
    login.name = fake->account().name;

    // Alice and Bob play too; Alice has sent the player a gift today.
    const std::string alice = serverLogin(kAliceFb);
    const std::string bob = serverLogin(kBobFb);
    ASSERT_TRUE(serverCall(alice, "user.sendGift",
                           Value::record({{"sendName", "Alice Local"}, {"sendIcon", ""}, {"recvGiftId", 2},
                                          {"recvFaceBookId", kPlayerFb}}))
                    .payload.getBool("ok"));

    // The gift window, as the lobby's gift button opens it.
    app::Command::createModule("GiftControl");
    app::Command::createModule("GiftListControl", Value::record({{"isShowAni", true}}));
    stage.stepSeconds(1);
    shoot("01_send_tab.png");

    // The collect tab: the two welcome gifts, Alice's, then friends to invite.
    ASSERT_TRUE(tapHandler("onCollectGiftCallback"));
    ASSERT_TRUE(idle());
    stage.stepFrames(2);
    auto rows = collectTab()->rows();
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[2]->entry()->sendname, "Alice Local");
    EXPECT_TRUE(rows[3]->entry()->isInvite);
    shoot("02_collect_tab.png");

    const std::int64_t goldBefore = app::GameDataCenter::instance().UserInfo->gold();
    ASSERT_TRUE(stage.tap(*rows[2]->getNode("collectButton")));
    ASSERT_TRUE(idle());
    stage.stepFrames(2);
    EXPECT_EQ(tips, std::vector<std::string>{"Collect Success!"});
    EXPECT_EQ(app::GameDataCenter::instance().UserInfo->gold(), goldBefore + 1000);
    EXPECT_EQ(collectTab()->rows().size(), 7u);
    shoot("03_collected.png");

    // Asked again, the server lists the two welcome gifts only.
    const Value inbox = serverCall(app::GameDataCenter::instance().LoginInfo->token, "user.giftList",
                                   Value::record({{"length", 5}}))
                            .payload.get("userGiftList");
    EXPECT_EQ(inbox.size(), 2u);

    // The invite picker over the collect tab.
    ASSERT_TRUE(tapHandler("onInviteFriendsCallback"));
    ASSERT_TRUE(idle());
    stage.stepFrames(10);
    shoot("04_invite_picker.png");
    auto invite = app::Command::getModuleAs<app::InviteFriendControl>("InviteFriendControl");
    ASSERT_TRUE(invite);
    EXPECT_EQ(invite->pageEntries().size(), 9u);  // after the five the collect tab took
    ASSERT_TRUE(stage.tap(*invite->panel()->getNode("btn_close")));
    EXPECT_FALSE(app::Command::getModule("InviteFriendControl"));
    EXPECT_EQ(collectTab()->rows().size(), 7u);

    // The send tab's cell opens the picker: three friends who play.
    ASSERT_TRUE(tapHandler("onSendGiftCallback"));
    ASSERT_TRUE(tapHandler("onClickSendCallback"));
    ASSERT_TRUE(idle());
    stage.stepFrames(10);
    auto picker = sendPicker();
    ASSERT_TRUE(picker);
    auto friends = pickerRows(*picker);
    ASSERT_EQ(friends.size(), 3u);
    ASSERT_TRUE(stage.tap(*friends[0]->getNode("cb_select")));  // Alice
    ASSERT_TRUE(stage.tap(*friends[1]->getNode("cb_select")));  // Bob
    shoot("05_send_picker.png");

    ASSERT_TRUE(tapHandler("onSendFriendCallback"));
    ASSERT_TRUE(idle());
    stage.stepFrames(10);
    EXPECT_EQ(tips.back(), "Send Success!");
    const auto left = pickerRows(*picker);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<app::FriendCellLayer>(left[0])->entry()->name, "Carol Local");
    shoot("06_sent.png");

    // Alice and Bob each find the player's gift in their own lists.
    for (const std::string* token : {&alice, &bob}) {
        const Value got = serverCall(*token, "user.giftList", Value::record({{"length", 5}})).payload.get("userGiftList");
        bool fromPlayer = false;
        for (const auto& g : got.items()) fromPlayer = fromPlayer || g.getString("sendname") == "Local Player";
        EXPECT_TRUE(fromPlayer);
    }
    // And the server remembers who had a gift today.
    const Value sent = serverCall(app::GameDataCenter::instance().LoginInfo->token, "user.getListByFriends",
                                  Value::record({{"facebookIds", kAliceFb + "," + kBobFb + ",900000000000013"}}))
                           .payload.get("sendList");
    EXPECT_EQ(sent.size(), 2u);
}

// A guest's gift window: the collect tab's empty state, and the send
// picker's connect placeholder, whose button starts the social sign-in
// (the binding that follows is the top bar's).
TEST_F(GiftSessionTest, AGuestSeesTheEmptyStateAndTheConnectPlaceholder) {
    ASSERT_TRUE(renderer.ok());
    app::GameDataCenter::instance().LoginInfo->guest = true;
    app::Command::createModule("GiftControl");
    app::Command::createModule("GiftListControl", Value::record({{"isShowAni", true}}));
    stage.stepSeconds(1);
    ASSERT_TRUE(tapHandler("onCollectGiftCallback"));
    stage.stepFrames(2);
    EXPECT_TRUE(collectTab()->getNode("noCollectNode")->isVisible());
    shoot("07_guest_collect_tab.png");

    ASSERT_TRUE(tapHandler("onSendGiftCallback"));
    ASSERT_TRUE(tapHandler("onClickSendCallback"));
    stage.stepFrames(2);
    shoot("08_guest_send_picker.png");
    ASSERT_TRUE(tapHandler("onConnectFBCallback"));
    EXPECT_EQ(fake->callsNamed("letUserLogin").size(), 1u);
    EXPECT_TRUE(server->requests().empty());
}

} // namespace
} // namespace logine2e
