// The settings popup with the scriptable platform bridge: the account views,
// the sound switch (kept between runs), the notification state after the
// app comes back, the guest's connect with its close-button rules, the
// log-out and the fan page.
#include "app/levelup/PopupFixture.h"

#include "app/data/parser/ModelAccess.h"
#include "app/game/CommonDefine.h"
#include "app/game/ui/setting/control/SettingControl.h"
#include "app/game/ui/setting/view/SettingPanel.h"
#include "app/game/util/AudioManager.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/KeyValueStore.h"
#include "qz/AudioLoader.h"
#include "qz/NetImageView.h"
#include "support/LoopbackServer.h"
#include "support/SceneLog.h"
#include "support/TempDir.h"
#include "engine/asset/FileUtils.h"

#include <chrono>
#include <thread>

using core::Value;

namespace popuptest {
namespace {

using app::SettingControl;
using app::SettingPanel;
using Answer = qz::FakePlatformService::Answer;

class SettingTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        // Pictures are saved under a folder of this test's own: tests run
        // side by side, and a run empties the folder it starts with.
        engine::FileUtils::instance().setWritablePath(home.path().string());
        qz::NetImageView::clearCache();
        login().guest = true;
        login().zruid = "100001";
    }
    void TearDown() override {
        engine::HttpClient::shared().cancelAll();
        engine::Director::getInstance().removeFramePoller("test.http");
        qz::NetImageView::clearCache();
        PopupFixture::TearDown();
    }
    testsupport::TempDir home;

    std::shared_ptr<SettingControl> openSettings() {
        app::Command::createModule("SettingControl");
        auto control = module<SettingControl>("SettingControl");
        seconds(1);  // the entrance is over
        return control;
    }
    std::shared_ptr<SettingPanel> panel() const {
        auto control = module<SettingControl>("SettingControl");
        return control ? control->getPanel() : nullptr;
    }
    static bool lockOpen() { return testsupport::waitingLockOpen(); }
    static void dispatch(const std::string& name, const Value& data = {}) {
        app::Notify::dispatch(name, data);
    }
    // The player's picture served from a loopback server, fetched while
    // frames run.
    void servePicture() {
        std::ifstream in(std::string(SLOTS_FIXTURES_DIR) + "/atlas/coin.png", std::ios::binary);
        std::string png(std::istreambuf_iterator<char>(in), {});
        // The shared client keeps no connection open that the server's stop would wait out.
        server.get("/me.png", [png](const httplib::Request&, httplib::Response& res) {
            res.set_header("Connection", "close");
            res.set_content(png, "image/png");
        });
        fake->account().url = server.url("/me.png");
        engine::Director::getInstance().addFramePoller("test.http", [] { engine::HttpClient::shared().poll(); });
    }
    // Frames until the popup's picture has finished and its event is out.
    void settlePicture() {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < limit) {
            frames(1);
            auto avatar = panel() ? panel()->getAvatar() : nullptr;
            if (avatar && avatar->getState() != qz::NetImageView::State::Loading &&
                qz::QzNotificationCenter::getInstance().pending() == 0) {
                frames(1);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        FAIL() << "the picture never settled";
    }
    std::size_t avatarsShown() const {
        auto place = panel() ? panel()->getNode("node_fb_avatar") : nullptr;
        std::size_t n = 0;
        if (place && place->getParent()) {
            for (const auto& child : place->getParent()->getChildren()) n += child->getName() == "fb_avatar";
        }
        return n;
    }
    void becomeSocialPlayer(const std::string& url = "no picture here") {
        login().guest = false;
        login().zruid = "100002";
        login().name = "Local Player";
        login().avatarUrl = url;
    }

    testsupport::LoopbackServer server;
};

TEST_F(SettingTest, AGuestSeesTheConnectGroupAndASocialPlayerTheirAccount) {
    openSettings();
    EXPECT_EQ(text("pidLabel"), "100001");
    EXPECT_TRUE(visible("node_login_fb"));
    EXPECT_FALSE(visible("node_logout_fb"));
    EXPECT_FALSE(panel()->getAvatar());
    EXPECT_TRUE(enabled("closeBtn"));
    app::Command::destroyModuleAll();

    becomeSocialPlayer();
    openSettings();
    EXPECT_EQ(text("pidLabel"), "100002");
    EXPECT_FALSE(visible("node_login_fb"));
    EXPECT_TRUE(visible("node_logout_fb"));
    EXPECT_EQ(text("nameLabel"), "Local Player");
    auto avatar = panel()->getAvatar();
    ASSERT_TRUE(avatar);
    auto place = panel()->getNode("node_fb_avatar");
    EXPECT_EQ(avatar->getParent(), place->getParent());
    EXPECT_EQ(avatar->getPosition(), place->getPosition());
    EXPECT_EQ(avatar->getUrl(), "no picture here");
    EXPECT_EQ(fake->count("queryUserInfo"), 0u);
}

TEST_F(SettingTest, ASocialPlayerWithoutAProfileHasItAskedFor) {
    becomeSocialPlayer("");
    fake->account().url = "no picture here";
    openSettings();
    EXPECT_EQ(fake->count("queryUserInfo"), 1u);
    frames(2);
    EXPECT_EQ(login().avatarUrl, "no picture here");
    EXPECT_EQ(avatarsShown(), 1u);
    EXPECT_TRUE(visible("node_logout_fb"));
}

TEST_F(SettingTest, TheSoundSwitchTurnsMusicAndEffectsTogetherAndIsKeptBetweenRuns) {
    const std::string file = (tables / "switches.json").string();
    auto& audio = qz::AudioLoader::getInstance();
    audio.setStore(std::make_shared<engine::KeyValueStore>(file));
    audio.setIsPlayBgMusic(false);
    audio.setIsPlayEffectMusic(true);

    // Opening while music is off shows it off and leaves effects off too.
    openSettings();
    EXPECT_TRUE(visible("soundOffButton"));
    EXPECT_FALSE(visible("soundOnButton"));
    EXPECT_FALSE(audio.isPlayEffectMusic());

    ASSERT_TRUE(tap("soundOffButton"));
    EXPECT_TRUE(visible("soundOnButton"));
    EXPECT_TRUE(audio.isPlayBgMusic());
    EXPECT_TRUE(audio.isPlayEffectMusic());
    ASSERT_TRUE(tap("soundOnButton"));
    EXPECT_TRUE(visible("soundOffButton"));
    EXPECT_FALSE(audio.isPlayBgMusic());
    EXPECT_FALSE(audio.isPlayEffectMusic());
    ASSERT_TRUE(tap("soundOffButton"));
    app::Command::destroyModuleAll();

    // The next run reads the switch back from the store.
    qz::AudioLoader::reset();
    qz::AudioLoader::getInstance().setStore(std::make_shared<engine::KeyValueStore>(file));
    openSettings();
    EXPECT_TRUE(visible("soundOnButton"));
    EXPECT_FALSE(visible("soundOffButton"));
    EXPECT_TRUE(app::AudioManager::isOpenMusic());
}

TEST_F(SettingTest, TheNotificationStateIsReadAgainWhenTheAppComesBack) {
    fake->setNotificationsAllowed(false);
    openSettings();
    EXPECT_TRUE(visible("noticeOffButton"));
    EXPECT_FALSE(visible("noticeOnButton"));

    ASSERT_TRUE(tap("noticeOffButton"));
    EXPECT_EQ(fake->count("openNotificationSettings"), 1u);
    EXPECT_TRUE(visible("noticeOffButton"));  // nothing drawn until the app is back

    fake->setNotificationsAllowed(true);
    qz::QzNotificationCenter::getInstance().post("Notify_EnterForeground_Event");
    frames(1);
    EXPECT_TRUE(visible("noticeOnButton"));
    EXPECT_FALSE(visible("noticeOffButton"));
    ASSERT_TRUE(tap("noticeOnButton"));
    EXPECT_EQ(fake->count("openNotificationSettings"), 2u);
}

TEST_F(SettingTest, AConnectShowsTheAccountAndFreesCloseTwoSecondsAfterThePicture) {
    servePicture();
    openSettings();
    ASSERT_TRUE(tap("connectBtn"));
    EXPECT_FALSE(enabled("closeBtn"));
    ASSERT_EQ(fake->callsNamed("letUserLogin").size(), 1u);
    EXPECT_EQ(fake->callsNamed("letUserLogin")[0].args.at(0).asInt(), 0);
    EXPECT_TRUE(lockOpen());

    frames(1);  // the sign-in
    EXPECT_EQ(login().zruid, "100002");
    EXPECT_FALSE(login().guest);
    EXPECT_EQ(login().zrsso, "fake-sso-social");
    EXPECT_EQ(fake->count("queryUserInfo"), 1u);
    frames(1);  // the profile
    EXPECT_EQ(login().fb_id, fake->account().fbId);
    EXPECT_EQ(text("nameLabel"), "Local Player");
    EXPECT_TRUE(visible("node_logout_fb"));
    EXPECT_FALSE(visible("node_login_fb"));
    EXPECT_EQ(avatarsShown(), 1u);

    settlePicture();
    EXPECT_EQ(panel()->getAvatar()->getState(), qz::NetImageView::State::Loaded);
    EXPECT_FALSE(lockOpen());
    EXPECT_FALSE(enabled("closeBtn"));
    seconds(1.9);
    EXPECT_FALSE(enabled("closeBtn"));
    seconds(0.2);
    EXPECT_TRUE(enabled("closeBtn"));
    // The popup binds nothing itself: that is the top bar's.
    EXPECT_TRUE(link->sent.empty());

    // A later profile event only stores the fields.
    dispatch("Notify_Fetch_Self_FbInfo", Value::record({{"fb_id", 77}, {"name", "Renamed"}, {"url", "x"}}));
    EXPECT_EQ(login().fb_id, "77");
    EXPECT_EQ(text("nameLabel"), "Local Player");
    EXPECT_EQ(avatarsShown(), 1u);

    ASSERT_TRUE(tap("closeBtn"));
    EXPECT_FALSE(isOpen("SettingControl"));
}

TEST_F(SettingTest, AFailedSignInFreesCloseAtOnceAndKeepsTheGuestView) {
    fake->queueAnswer("letUserLogin", Answer{{"Notify_FBLogin_Failed", {}}});
    openSettings();
    ASSERT_TRUE(tap("connectBtn"));
    EXPECT_FALSE(enabled("closeBtn"));
    frames(1);
    EXPECT_TRUE(enabled("closeBtn"));
    EXPECT_FALSE(lockOpen());
    EXPECT_TRUE(visible("node_login_fb"));
    EXPECT_EQ(login().zruid, "100001");
    // Nothing left armed: the bounded wait does not come back later.
    apptest::LogCapture log;
    seconds(SettingControl::kWaitLimit + 1);
    EXPECT_FALSE(log.contains("gave no answer"));
}

// A social account without a picture (the platform gives no address): the
// account is shown with its name once the profile has come, the profile is
// not asked for again, and close comes back after its two seconds.
TEST_F(SettingTest, AConnectedAccountWithoutAPictureIsShownAndCloseComesBack) {
    fake->account().url.clear();
    openSettings();
    ASSERT_TRUE(tap("connectBtn"));
    frames(3);
    EXPECT_TRUE(visible("node_logout_fb"));
    EXPECT_FALSE(visible("node_login_fb"));
    EXPECT_EQ(text("nameLabel"), "Local Player");
    EXPECT_EQ(fake->count("queryUserInfo"), 1u);
    seconds(2.1);
    EXPECT_TRUE(enabled("closeBtn"));
    EXPECT_FALSE(lockOpen());
}

TEST_F(SettingTest, AnotherPicturesAvatarEventIsNotThePopups) {
    openSettings();
    // The player's picture is still on its way (nothing fetches it here).
    fake->account().url = "https://pictures.example/me.png";
    ASSERT_TRUE(tap("connectBtn"));
    frames(2);
    ASSERT_TRUE(panel()->getAvatar());
    ASSERT_EQ(panel()->getAvatar()->getState(), qz::NetImageView::State::Loading);

    // The top bar's picture, say.
    dispatch("Notify_Avatar_Complete");
    seconds(3);
    EXPECT_FALSE(enabled("closeBtn"));
    EXPECT_TRUE(lockOpen());

    // The popup gone (its scene left, say), its wait goes with it.
    app::Command::destroyModule("SettingControl");
    EXPECT_FALSE(lockOpen());
}

TEST_F(SettingTest, CloseComesBackAfterABoundedWaitWhenThePlatformNeverAnswers) {
    struct Case {
        const char* what;
        bool signInAnswered;
    };
    for (const Case c : {Case{"no answer to the sign-in", false}, Case{"a picture that never finishes", true}}) {
        SCOPED_TRACE(c.what);
        fake->setCannedAnswers(c.signInAnswered);
        fake->account().url = "https://pictures.example/me.png";  // never fetched here
        login().guest = true;
        openSettings();
        ASSERT_TRUE(tap("connectBtn"));
        frames(2);
        EXPECT_EQ(static_cast<bool>(panel()->getAvatar()), c.signInAnswered);
        seconds(SettingControl::kWaitLimit - 1);
        EXPECT_FALSE(enabled("closeBtn"));
        EXPECT_TRUE(lockOpen());
        seconds(1.1);
        EXPECT_TRUE(enabled("closeBtn"));
        EXPECT_FALSE(lockOpen());
        ASSERT_TRUE(tap("closeBtn"));
        EXPECT_FALSE(isOpen("SettingControl"));
    }
}

TEST_F(SettingTest, LogOutLeavesTheAccountForTheLoginScene) {
    testsupport::SceneLog sceneLog;
    app::ModelAccess::setLoginSecrets("tok-1", "seed-1");
    becomeSocialPlayer();
    openSettings();
    auto shown = panel();
    ASSERT_TRUE(tap("logoutBtn"));
    shown->onClickLogOutCallback(nullptr);  // a second press: the switch is under way, nothing more
    EXPECT_EQ(fake->count("logout"), 1u);
    EXPECT_EQ(sceneLog.scenes, std::vector<std::string>{"LoginScene"});
    EXPECT_TRUE(app::ModelAccess::token().empty());
    EXPECT_TRUE(login().zruid.empty());
}

TEST_F(SettingTest, TheFanPageOpensOutsideTheGame) {
    openSettings();
    ASSERT_TRUE(tap("fanBtn"));
    auto calls = fake->callsNamed("openUrlWithBrower");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args.at(0).asString(), app::CommonDefine::FACEBOOK_FANS_URL());
    EXPECT_TRUE(isOpen("SettingControl"));
}

TEST_F(SettingTest, TheBackgroundDoesNotCloseIt) {
    openSettings();
    stage.tap(engine::Vec2{20, 20});
    EXPECT_TRUE(isOpen("SettingControl"));
}

// With the top bar, whose rule it is, a connect made here binds the guest
// once, with the guest's id from before the sign-in, whichever listener of
// the sign-in ran first. Runs where the top bar is built.
TEST_F(SettingTest, AConnectFromHereMakesExactlyOneBindingRequest) {
    // A stand-in of another test may hold the name; the top bar shows its bar.
    auto bar = std::dynamic_pointer_cast<app::BaseControl>(app::Command::createModule("TopBarControl", true));
    if (!bar || bar->getViews().empty()) {
        GTEST_SKIP() << "the top bar is not built here";
    }
    openSettings();
    ASSERT_TRUE(tap("connectBtn"));
    frames(10);
    // Several profile answers came (the top bar's requests and the popup's).
    EXPECT_GE(fake->count("queryUserInfo"), 2u);
    auto binds = link->named("user.guestBindFaceBook");
    ASSERT_EQ(binds.size(), 1u);
    EXPECT_EQ(binds[0]->fields.getString("guestUserId"), "100001");
    EXPECT_EQ(binds[0]->fields.getString("facebookId"), fake->account().fbId);
}

TEST_F(SettingTest, Screenshots) {
    engine::OffscreenRenderer renderer;
    ASSERT_TRUE(renderer.ok());
    addBackdrop();
    openSettings();
    screenshot(renderer, "settings_guest.png");
    app::Command::destroyModuleAll();

    becomeSocialPlayer();
    fake->setNotificationsAllowed(false);
    openSettings();
    frames(2);
    screenshot(renderer, "settings_account.png");
}

} // namespace
} // namespace popuptest
