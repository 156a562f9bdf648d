// The first session end to end: the game started headless as the desktop
// entry starts it, the fake game server in-process, a login button tapped on
// the login screen, "user.login" sent with the screen's fields, and the lobby
// opened with the player's record in the model.

#include "e2e/GameSessionFixture.h"

#include "app/game/PayManager.h"
#include "app/game/ui/login/LoginModules.h"
#include "app/game/ui/waiting/control/WaitingControl.h"
#include "engine/ui/TextField.h"

#include <set>

namespace logine2e {
namespace {

using core::Value;

class LoginSessionTest : public GameSessionFixture {
protected:
    Value sentLogin() const {
        auto logins = requestsOf("user.login");
        return logins.size() == 1 ? logins[0].request : Value();
    }
    // The record the server keeps for the token the client holds.
    Value serverRecord() const {
        const std::string token = app::GameDataCenter::instance().LoginInfo->token;
        return server->withGame([&token](fakeserver::FakeGame& g) { return g.playerRecord(token); });
    }
    void expectPlayerRecordInModel() {
        Value record = serverRecord();
        ASSERT_TRUE(record.isRecord());
        auto& user = *app::GameDataCenter::instance().UserInfo;
        for (const char* key : {"userId", "gold", "level", "exp", "vipLevel"})
            EXPECT_EQ(user.get(key), record.get(key)) << key;
        EXPECT_GT(user.gold(), 0);
    }
};

TEST_F(LoginSessionTest, GuestButtonOnAPhoneReachesTheLobby) {
    fake->setDeviceId("e2e-android-device");
    startGame("android");
    ASSERT_TRUE(stage.tap("btn_guest"));
    ASSERT_TRUE(reachLobby());

    EXPECT_EQ(fake->count("letUserLogin"), 1u);
    const Value login = sentLogin();
    ASSERT_TRUE(login.isRecord());
    std::set<std::string> keys;
    for (const auto& k : login.keys())
        keys.insert(k);
    EXPECT_EQ(keys, (std::set<std::string>{"id", "lang", "sso", "person", "deviceType", "deviceId", "guest"}));
    EXPECT_EQ(login.get("id"), Value(0));
    EXPECT_EQ(login.get("lang"), Value("en"));
    EXPECT_EQ(login.get("sso"), Value(fake->account().guest.sso));
    EXPECT_EQ(login.get("person"), Value(fake->account().guest.person));
    EXPECT_EQ(login.get("deviceType"), Value(2));
    EXPECT_EQ(login.get("deviceId"), Value("e2e-android-device"));
    EXPECT_EQ(login.get("guest"), Value(1));

    expectPlayerRecordInModel();
    EXPECT_EQ(app::GameDataCenter::instance().LoginInfo->zruid, fake->account().guest.uid);
    EXPECT_TRUE(app::GameDataCenter::instance().LoginInfo->guest);
    EXPECT_FALSE(app::Command::getModule("LoginControl")); // left with its scene
    EXPECT_FALSE(lockOpen());
}

TEST_F(LoginSessionTest, DesktopTestLoginWithATypedNumberReachesTheLobby) {
    startGame("linux");
    auto field = std::dynamic_pointer_cast<engine::TextField>(stage.find("username"));
    ASSERT_TRUE(field);
    ASSERT_TRUE(field->isVisible());
    field->setString("4242");
    ASSERT_TRUE(stage.tap("btn_guest"));
    ASSERT_TRUE(reachLobby());

    EXPECT_EQ(fake->count("letUserLogin"), 0u);
    const Value login = sentLogin();
    ASSERT_TRUE(login.isRecord());
    EXPECT_EQ(login.get("id"), Value(4242));
    EXPECT_EQ(login.get("facebookId"), Value("4242"));
    EXPECT_EQ(login.get("guest"), Value(0));
    EXPECT_EQ(login.get("deviceType"), Value(3));
    EXPECT_EQ(login.get("deviceId"), Value("1111"));
    EXPECT_EQ(login.get("sso"), Value(""));
    EXPECT_EQ(login.get("person"), Value(""));
    EXPECT_EQ(login.get("lang"), Value("en"));
    expectPlayerRecordInModel();
    EXPECT_EQ(app::GameDataCenter::instance().LoginInfo->name, "hhh");
    EXPECT_EQ(app::GameDataCenter::instance().LoginInfo->fb_id, "4242");
    EXPECT_EQ(scenes, std::vector<std::string>{"LobbyScene"});
}

TEST_F(LoginSessionTest, DesktopGuestButtonWithAnEmptyFieldPlaysAsANewTestPlayer) {
    startGame("linux");
    ASSERT_TRUE(stage.tap("btn_guest"));
    ASSERT_TRUE(reachLobby());
    EXPECT_FALSE(sentLogin().has("id"));
    expectPlayerRecordInModel();
    EXPECT_TRUE(tips.empty());
}

TEST_F(LoginSessionTest, AnErrorReplyKeepsThePlayerOnTheLoginScreen) {
    startGame("linux");
    server->script("user.login", fakeserver::ScriptedAnswer::error(3, "a social login needs facebookId"));
    ASSERT_TRUE(stage.tap("btn_facebook"));
    ASSERT_TRUE(settle());
    stage.stepFrames(2);
    EXPECT_EQ(app::Command::getCurScene().name, "LoginScene");
    EXPECT_TRUE(app::Command::getModule("LoginControl"));
    EXPECT_FALSE(lockOpen());
    ASSERT_FALSE(tips.empty());
    EXPECT_EQ(tips.back().rfind("未知错误：", 0), 0u);
    EXPECT_FALSE(sentLogin().has("id"));
}

} // namespace
} // namespace logine2e
