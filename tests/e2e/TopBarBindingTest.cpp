// A guest who signs in to Facebook from the lobby's top bar, end to end:
// the scriptable platform bridge answers the sign-in and the profile, the
// fake game server binds the guest account, refuses a Facebook account that
// plays already (the client logs in to that one instead), or fails.

#include "e2e/LoginE2EFixture.h"

#include "app/framework/manager/ModuleRegistry.h"
#include "app/game/ResourceManager.h"
#include "app/game/ui/lobby/control/TopBarControl.h"
#include "app/network/UserInterface.h"
#include "support/SceneLog.h"

#include <algorithm>

namespace logine2e {
namespace {

using core::Value;

class TopBarBindingTest : public LoginE2EFixture {
protected:
    void SetUp() override {
        LoginE2EFixture::SetUp();
        app::ResourceManager::loadAllModules();
        app::ModuleRegistry::add<app::TopBarControl>();
        // The lobby scene with the game's layers, its entries recorded.
        sceneLog = std::make_unique<testsupport::SceneLog>();
        app::Settings::instance().set("platform", "android");
        // Accounts of their own: the server lives for the whole suite.
        const std::string n = std::to_string(testNumber);
        fake->account().guest.person = "guest-person-" + n;
        fake->account().guest.uid = "guest-uid-" + n;
        fake->account().social.person = "social-person-" + n;
        fake->account().social.uid = "social-uid-" + n;
        fake->account().fbId = "9100000000" + n;
        watch += app::Notify::subscribe(app::EventNames::Notify_FBInfo_Update,
                                        [this](const std::string&, const Value&) { ++fbInfoUpdates; });
        watch += app::Notify::subscribe(app::EventNames::MsgEvent_EnterModule,
                                        [this](const std::string&, const Value& data) {
                                            modulesAsked.push_back(data.getString("moduleName"));
                                        });
    }
    void TearDown() override {
        watch.clear();
        sceneLog.reset();
        LoginE2EFixture::TearDown();
    }

    static app::LoginInfo& login() { return *app::GameDataCenter::instance().LoginInfo; }

    // A login of the platform account `who` as the login screen sends it.
    void logIn(const qz::FakePlatformService::Login& who, bool guest) {
        login().zrsso = who.sso;
        login().zrperson = who.person;
        login().zruid = who.uid;
        login().guest = guest;
        Value fields = Value::record({{"id", 0},
                                      {"lang", "en"},
                                      {"sso", who.sso},
                                      {"person", who.person},
                                      {"deviceType", 2},
                                      {"deviceId", "e2e-device"},
                                      {"guest", guest ? 1 : 0}});
        if (!guest) fields.set("facebookId", fake->account().fbId);
        app::UserInterface::login(fields);
        ASSERT_TRUE(settle());
    }
    // The guest in the lobby with its top bar.
    void enterLobbyAsGuest() {
        const std::size_t before = sceneLog->scenes.size();
        logIn(fake->account().guest, true);
        ASSERT_TRUE(pump([&] {
            return sceneLog->scenes.size() > before && app::Command::getCurScene().name == "LobbyScene" &&
                   engine::Director::getInstance().getRunningScene() == app::Command::getCurScene().scene;
        }));
        stage.stepFrames(1);
        ASSERT_TRUE(app::Command::createModule("TopBarControl", true));
        guestToken = login().token;
    }
    // Connect, then frames until the binding and what follows it are answered.
    void connect() {
        ASSERT_TRUE(stage.tap("fbBtn"));
        ASSERT_TRUE(pump([this] { return !requestsOf("user.guestBindFaceBook").empty(); }));
        ASSERT_TRUE(settle());
        stage.stepFrames(2);
        ASSERT_TRUE(settle());
    }
    Value serverRecord(const std::string& token) const {
        return server->withGame([&token](fakeserver::FakeGame& g) { return g.playerRecord(token); });
    }

    std::unique_ptr<testsupport::SceneLog> sceneLog;
    app::Subscriptions watch;
    int fbInfoUpdates = 0;
    std::vector<std::string> modulesAsked;
    std::string guestToken;
};

TEST_F(TopBarBindingTest, TheGuestAccountBecomesTheFacebookAccount) {
    enterLobbyAsGuest();
    const Value guest = serverRecord(guestToken);
    connect();

    const auto binds = requestsOf("user.guestBindFaceBook");
    ASSERT_EQ(binds.size(), 1u);
    EXPECT_EQ(binds[0].request.get("guestUserId"), Value(fake->account().guest.uid));
    EXPECT_EQ(binds[0].request.get("facebookId"), Value(fake->account().fbId));
    EXPECT_EQ(binds[0].request.get("sso"), Value(fake->account().social.sso));
    EXPECT_EQ(binds[0].token, guestToken);
    EXPECT_TRUE(requestsOf("user.login").size() == 1u);  // the guest's own login only
    EXPECT_EQ(fbInfoUpdates, 1);

    // The same player now, under the token the binding gave.
    EXPECT_NE(login().token, guestToken);
    const Value bound = serverRecord(login().token);
    ASSERT_TRUE(bound.isRecord());
    EXPECT_EQ(bound.get("userId"), guest.get("userId"));
    EXPECT_EQ(bound.get("guest"), Value(0));
    EXPECT_EQ(login().zruid, guest.get("userId").toString());
    EXPECT_FALSE(login().guest);
    EXPECT_FALSE(lockOpen());
    EXPECT_TRUE(tips.empty());
}

TEST_F(TopBarBindingTest, AFacebookAccountThatPlaysAlreadyIsLoggedInToInPlace) {
    // The Facebook account has a game account of its own, further on.
    logIn(fake->account().social, false);
    const std::string facebookToken = login().token;
    ASSERT_TRUE(server->withGame([&](fakeserver::FakeGame& g) {
        return g.patchPlayer(facebookToken, Value::record({{"gold", 123456}, {"level", 12}, {"exp", 9000}}));
    }));
    enterLobbyAsGuest();
    ASSERT_EQ(app::GameDataCenter::instance().UserInfo->gold(), 50000);
    const std::size_t scenesBefore = sceneLog->scenes.size();
    modulesAsked.clear();
    connect();

    ASSERT_EQ(requestsOf("user.guestBindFaceBook").size(), 1u);
    const auto logins = requestsOf("user.login");
    ASSERT_EQ(logins.size(), 3u);
    EXPECT_EQ(logins[2].request.get("guest"), Value(0));
    EXPECT_EQ(logins[2].request.get("facebookId"), Value(fake->account().fbId));
    EXPECT_TRUE(login().isGuestBindFBLogin);
    EXPECT_EQ(fbInfoUpdates, 1);

    // The bar counts to the Facebook account's coins in place: no new
    // lobby, and no level-up popup for the account switched to.
    stage.stepSeconds(1.2);
    EXPECT_EQ(stage.textOf("goldLabel"), "123,456");
    EXPECT_EQ(stage.textOf("levelLabel"), "12");
    EXPECT_EQ(sceneLog->scenes.size(), scenesBefore);
    EXPECT_EQ(std::count(modulesAsked.begin(), modulesAsked.end(), "LevelupControl"), 0);
    EXPECT_FALSE(lockOpen());
}

TEST_F(TopBarBindingTest, AnErrorReplyLeavesTheGuestAsItWas) {
    enterLobbyAsGuest();
    server->script("user.guestBindFaceBook", fakeserver::ScriptedAnswer::error(5, "binding closed"));
    connect();

    ASSERT_EQ(requestsOf("user.guestBindFaceBook").size(), 1u);
    EXPECT_TRUE(login().guest);
    EXPECT_EQ(login().zruid, fake->account().guest.uid);
    EXPECT_EQ(login().zrsso, fake->account().guest.sso);
    EXPECT_EQ(login().zrperson, fake->account().guest.person);
    EXPECT_EQ(login().token, guestToken);
    EXPECT_EQ(fbInfoUpdates, 0);
    EXPECT_TRUE(stage.find("fbBtn")->isVisible());

    // The next request goes out as the guest, and is answered.
    tips.clear();
    app::UserInterface::taskDaily();
    ASSERT_TRUE(settle());
    const auto daily = requestsOf("user.taskDaily");
    ASSERT_EQ(daily.size(), 1u);
    EXPECT_EQ(daily[0].token, guestToken);
    EXPECT_TRUE(tips.empty());
}

} // namespace
} // namespace logine2e
