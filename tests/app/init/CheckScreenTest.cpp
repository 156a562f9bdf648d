// The check screen, the version label and the desktop road, without a
// server.

#include "app/LogCapture.h"

#include "app/framework/util/NotificationCenter.h"
#include "config/Settings.h"
#include "engine/asset/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "init/CheckVersionLayer.h"
#include "init/DownloadManager.h"
#include "init/GameResVer.h"
#include "init/InitGameLogic.h"
#include "init/UpdateSettings.h"
#include "init/VersionNode.h"
#include "qz/QzNotificationCenter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Fixture for the tests that need the packaged resources. The objects reset here are reached
// through static calls and outlive a single test, so each test starts from a cleared state and
// clears up after itself.
class CheckScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::reset();
        engine::FileUtils::reset();
        app::NotificationCenter::getInstance().reset();
        qz::QzNotificationCenter::reset();
        app::InitGameLogic::reset();
        app::DownloadManager::reset();
        app::GAME_RES_VER().reset();
        auto& files = engine::FileUtils::instance();
        // The search paths below are relative, so the root has to be the folder that holds the
        // resource folder: for "/a/res" the parent is "/a" and the root becomes "/a/". The slash
        // is added by hand because parent_path() drops it.
        files.setResourceRoot(fs::path(SLOTS_RUNTIME_RES_DIR).parent_path().string() + "/");
        for (const char* p : {"src/", "res/", "res/ui"}) {
            files.addSearchPath(p);
        }
    }
    // The game logic goes first, then the download manager, then the director, so the start-up
    // objects are dropped before the scene side they work with.
    void TearDown() override {
        app::InitGameLogic::reset();
        app::DownloadManager::reset();
        engine::Director::reset();
        qz::QzNotificationCenter::reset();
        engine::FileUtils::reset();
        app::GAME_RES_VER().reset();
    }
    // As a member it is built before SetUp runs, so it is in place for the whole test body.
    apptest::LogCapture log;
};

TEST_F(CheckScreenTest, LayoutHoldsTheLookedUpNodesOnTheDesignScreen) {
    auto layer = app::CheckVersionLayer::create();
    // front() on an empty vector is undefined, so an empty layer is turned into null and stops at
    // the ASSERT.
    auto root = layer->getChildren().empty() ? nullptr : layer->getChildren().front();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getContentSize().width, 1136);
    EXPECT_EQ(root->getContentSize().height, 640);
    // The cast gives null for a missing node and for a node of another class, so one check covers
    // both the name and the type.
    EXPECT_NE(std::dynamic_pointer_cast<engine::LoadingBar>(app::CheckVersionLayer::seekNodeByName(root, "LoadingBar_1")),
              nullptr);
    EXPECT_NE(app::CheckVersionLayer::seekNodeByName(root, "loading_jindutiao1_1"), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<engine::Text>(app::CheckVersionLayer::seekNodeByName(root, "txt_percent")),
              nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<engine::Button>(app::CheckVersionLayer::seekNodeByName(root, "btn_retry")),
              nullptr);
    // Centred on the screen, the layout's centre on the layer's.
    EXPECT_EQ(layer->getPosition().x, 568);
    // Half of the 1136 x 640 design size checked above: 1136 / 2 = 568 and 640 / 2 = 320.
    EXPECT_EQ(layer->getPosition().y, 320);
    // The layout fills the screen: its nodes sit where the layout puts them.
    const auto box = root->getWorldBoundingBox();
    EXPECT_EQ(box.origin.x, 0);
    EXPECT_EQ(box.origin.y, 0);
    // The world position includes the offsets of the layer and the root, so it shows where the
    // text lands on the screen and not only its place within its parent.
    const auto text = app::CheckVersionLayer::seekNodeByName(root, "txt_percent")->getWorldPosition();
    EXPECT_EQ(text.x, 568);
    EXPECT_EQ(text.y, 170);
    EXPECT_FALSE(layer->isRetryShown());
}

TEST_F(CheckScreenTest, BarShowsTwoDecimalsAndTipsHideIt) {
    auto scene = engine::Scene::create();
    // The scene is already running when the layer is added, so addChild makes the layer enter at
    // once. AnEventShownBeforeTheLayerEntersStaysShown uses the opposite order.
    engine::Director::getInstance().runWithScene(scene);
    auto layer = app::CheckVersionLayer::create();
    scene->addChild(layer);
    // Entering hides the bar at 0.
    EXPECT_FALSE(layer->isBarShown());
    EXPECT_EQ(layer->percent(), 0);

    // 37.5 has an exact binary form, so percent() can be compared with plain equality. The text is
    // padded to two decimals.
    layer->refreshLoadingBar(37.5);
    EXPECT_EQ(layer->text(), "37.50%");
    EXPECT_TRUE(layer->isBarShown());
    EXPECT_EQ(layer->percent(), 37.5);
    // 33.333... is cut to two decimals in the text.
    layer->refreshLoadingBar(100.0 / 3);
    EXPECT_EQ(layer->text(), "33.33%");

    // Tips and percentages share one text node, so a tip replaces the number and the bar has to go
    // with it.
    layer->showTips("New version is here, begin update.");
    EXPECT_EQ(layer->text(), "New version is here, begin update.");
    EXPECT_FALSE(layer->isBarShown());
}

TEST_F(CheckScreenTest, TheScreenSaysItIsCheckingFromItsFirstFrame) {
    app::UpdateSettings s;
    s.platform = "android";
    auto logic = app::InitGameLogic::create(s);
    // Read before a frame is drawn, then again after one, so neither creating the screen nor its
    // first frame may leave the text blank.
    EXPECT_EQ(logic->layer()->text(), app::CheckVersionLayer::kCheckingText);
    EXPECT_FALSE(logic->layer()->isBarShown());
    engine::Director::getInstance().drawFrame(1.0 / 60);
    EXPECT_EQ(logic->layer()->text(), app::CheckVersionLayer::kCheckingText);
}

TEST_F(CheckScreenTest, AnEventShownBeforeTheLayerEntersStaysShown) {
    auto layer = app::CheckVersionLayer::create();
    // The progress is set while the layer is outside a running scene. Entering normally hides the
    // bar at 0, and that must not wipe out a value already shown.
    layer->refreshLoadingBar(50);
    auto scene = engine::Scene::create();
    scene->addChild(layer);
    engine::Director::getInstance().runWithScene(scene);
    EXPECT_TRUE(layer->isBarShown());
    EXPECT_EQ(layer->percent(), 50);
    EXPECT_EQ(layer->text(), "50.00%");
}

TEST_F(CheckScreenTest, VersionLabelShowsTheResourceVersionOrOnePointZero) {
    auto desktop = app::VersionNode::create();
    // SetUp cleared the resource version, so the label falls back to "1.0". The colon is the
    // full-width character and has to match byte for byte.
    EXPECT_EQ(desktop->label()->getString(), "Version：1.0");
    EXPECT_EQ(desktop->label()->getFontSize(), 20);
    EXPECT_EQ(desktop->label()->getAnchorPoint().x, 1);
    EXPECT_EQ(desktop->label()->getAnchorPoint().y, 0);
    // With the anchor at the right bottom corner, the text ends 10 to the left of the node's
    // origin and grows leftwards, so a longer version does not run off to the right.
    EXPECT_EQ(desktop->label()->getPosition().x, -10);
    EXPECT_EQ(desktop->label()->getPosition().y, 30);

    // GAME_RES_VER() gives access to the shared value itself, so this assignment is seen by the
    // node created next.
    app::GAME_RES_VER() = "1.0.7";
    EXPECT_EQ(app::VersionNode::create()->label()->getString(), "Version：1.0.7");
}

TEST_F(CheckScreenTest, DesktopStartsTheGameAtOnceWithoutAnUpdate) {
    for (const char* platform : {"linux", "windows", "mac"}) {
        int starts = 0;
        // The starter refers to this round's counter, so each round has to install its own.
        app::InitGameLogic::setGameStarter([&] { ++starts; });
        app::UpdateSettings s;
        s.platform = platform;
        app::InitGameLogic::start(s);
        EXPECT_EQ(starts, 1) << platform;
        // No logic object, updater or scene is left behind: on a desktop the check screen is not
        // even created.
        EXPECT_EQ(app::InitGameLogic::current(), nullptr) << platform;
        EXPECT_FALSE(app::DownloadManager::getInstance().hasUpdater()) << platform;
        EXPECT_EQ(engine::Director::getInstance().getRunningScene(), nullptr) << platform;
    }
}

TEST_F(CheckScreenTest, AStarterThatFailsIsLoggedAndTheGameIsStartedOnlyOnce) {
    int starts = 0;
    app::InitGameLogic::setGameStarter([&] {
        ++starts;
        // Thrown after the count, so the attempt is recorded. enterGame has to catch it, as an
        // escaping exception would fail the test, and the second call must not try again.
        throw std::runtime_error("no services");
    });
    auto logic = app::InitGameLogic::create(app::UpdateSettings{});
    logic->enterGame();
    logic->enterGame();
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(log.contains("no services"));
}

TEST_F(CheckScreenTest, WithoutAPackagedManifestTheScreenStopsWithItsError) {
    testsupport::TempDir empty;
    engine::FileUtils::instance().setWritablePath(empty.path().string());
    engine::HttpClient http;
    // drawFrame runs this poller, which moves the requests forward. It holds a reference to the
    // local client.
    engine::Director::getInstance().addFramePoller(app::InitGameLogic::kHttpPoller, [&http] { http.poll(); });
    bool started = false;
    app::InitGameLogic::setGameStarter([&] { started = true; });
    app::UpdateSettings s;
    s.platform = "android";
    s.http = &http;
    auto logic = app::InitGameLogic::create(s);
    // The screen is up; the packaged files are gone.
    engine::FileUtils::instance().setResourceRoot(empty.path().string() + "/");
    logic->run();
    // At most 600 frames of 1/60 s, ten seconds of game time, so a logic that never stops fails
    // the check below instead of hanging.
    for (int i = 0; i < 600 && logic->state() != app::InitGameLogic::State::Stopped; ++i) {
        engine::Director::getInstance().drawFrame(1.0 / 60);
    }
    ASSERT_EQ(logic->state(), app::InitGameLogic::State::Stopped);
    // rfind with position 0 can match only at the start, so this is a "begins with" test that
    // leaves the rest of the message open.
    EXPECT_EQ(logic->layer()->text().rfind("Error : can not find local manifest file,", 0), 0u) << logic->layer()->text();
    EXPECT_FALSE(logic->layer()->isRetryShown());
    EXPECT_FALSE(started);
    // TearDown runs after the locals are gone, so the poller and the manager are dropped here
    // while the HTTP client still exists.
    app::DownloadManager::reset();
    engine::Director::reset();
}

TEST(UpdateSettingsTest, ComeFromTheGameSettingsWithDefaults) {
    auto& settings = app::Settings::instance();
    // This test has no fixture, so it clears the shared settings itself, before and after.
    settings.reset();
    app::UpdateSettings defaults = app::UpdateSettings::fromSettings();
    EXPECT_FALSE(defaults.updatesAtStart());
    // The default address is held to the same rule as a configured one, without fixing its value.
    EXPECT_TRUE(app::UpdateSettings::isAcceptableAddress(defaults.updateUrl)) << defaults.updateUrl;

    settings.set("platform", "ios");
    settings.set("GAME_UPDATE_URL", "http://127.0.0.1:7000/res/");
    settings.set("STORE_URL", "https://store.example/page");
    app::UpdateSettings phone = app::UpdateSettings::fromSettings();
    EXPECT_TRUE(phone.updatesAtStart());
    EXPECT_EQ(phone.updateUrl, "http://127.0.0.1:7000/res/");
    EXPECT_EQ(phone.storeUrl, "https://store.example/page");
    settings.reset();
}

TEST(UpdateAddress, HttpsAnywhereHttpOnlyOnLoopback) {
    struct Case {
        const char* url;
        bool ok;
    };
    for (const Case& c : {Case{"https://update.vantorel.example/res/", true},
                          Case{"HTTPS://cdn.example/", true},
                          Case{"http://127.0.0.1:8080/res/", true},
                          Case{"http://localhost/res/", true},
                          Case{"http://[::1]:9000/", true},
                          Case{"http://update.example/res/", false},
                          Case{"http://127.0.0.1@evil.example/", false},
                          Case{"http://127.0.0.1:80@evil.example/", false},
                          Case{"http://127.0.0.1.evil.example/", false},
                          Case{"ftp://127.0.0.1/", false},
                          Case{"file:///etc/", false},
                          Case{"https://", false},
                          Case{"http://LocalHost:8/", true},
                          Case{"http://127.0.0.1:80x/", false},
                          Case{"http://127.0.0.1 /", false},
                          Case{"https://cdn.example:443/a b", false},
                          Case{"", false}}) {
        EXPECT_EQ(app::UpdateSettings::isAcceptableAddress(c.url), c.ok) << c.url;
    }
}

} // namespace
