// The start: the entry's steps, the services in their order, the five
// inits, the app object and its run, on the desktops and on the phones.

#include "app/entry/EntryFixture.h"

#include "app/framework/util/NotificationCenter.h"

#include <set>
#include <stdexcept>

namespace entrytest {
namespace {

const std::vector<std::string> kEntrySteps = {"searchPaths", "settings", "engine", "updaterEventCode11",
                                              "openAppLaunch"};

// The framework's services, the game's services, the five inits, the
// constructor (onCreate first), then run.
const std::vector<std::string> kAppSteps = {
    "Debug", "helpers", "DragWidgets", "NodeExtensions", "RichTextExtension", "BitmapLabelExtension", "Command",
    "BasePanel", "NotificationCenter", "TimeManager", "AudioManager", "UILoader",
    // game services
    "GlobalTimers", "Localize", "GameDataCenter", "ConfigDataCenter", "CommonDefine", "MessageType",
    "NetworkDelegate", "UserInterface", "NotifyMessage", "ResourceManager", "GameManager", "DownloadManager",
    "PayManager", "Notify", "UserDefault", "Tools", "FaceBookManager", "SlotsManager", "SlotsAudioManager", "puts",
    "AnimationUtil",
    // the five inits
    "TimeManager.init", "Notify.init", "GameDataCenter.init", "NetworkDelegate.init", "PayManager.init",
    // constructor and run
    "GameApp.onCreate", "GameApp.constructed", "loadAllLocalizes", "loadAllModules", "UnityAdsInit",
    "initSceneAndState:LoginScene"};

TEST_F(EntryTest, DesktopStartRunsEveryStepInOrderAndOpensTheLoginScene) {
    for (const char* platform : {"linux", "windows", "mac"}) {
        SCOPED_TRACE(platform);
        resetAll();
        app::Settings::instance().set("RES_ROOT", std::string(SLOTS_RUNTIME_RES_DIR) + "/..");
        app::Settings::instance().set("platform", platform);
        ASSERT_TRUE(app::Entry::start());

        std::vector<std::string> expected = kEntrySteps;
        expected.insert(expected.end(), kAppSteps.begin(), kAppSteps.end());
        EXPECT_EQ(app::GameApp::journal(), expected);

        // Straight into the login scene, with no update in between: it is
        // the first scene, running before any frame.
        EXPECT_EQ(sceneName(), "LoginScene");
        EXPECT_EQ(runningName(), "LoginScene");
        auto app = app::GameApp::app();
        ASSERT_TRUE(app);
        EXPECT_EQ(app->name, "vantorel");
        EXPECT_EQ(app->packageRoot, "app.game");
        EXPECT_EQ(engine::FileUtils::instance().searchPaths().size(), 3u);
    }
}

TEST_F(EntryTest, PhoneStartWaitsForTheUpdateBeforeAnyServiceExists) {
    app::Settings::instance().set("platform", "android");
    std::function<void()> enterGame;
    app::Entry::setPhoneStart([&](std::function<void()> enter) { enterGame = std::move(enter); });
    ASSERT_TRUE(app::Entry::start());

    std::vector<std::string> expected = kEntrySteps;
    expected.push_back("resourceUpdate");
    EXPECT_EQ(app::GameApp::journal(), expected);
    EXPECT_FALSE(app::GameApp::app());
    ASSERT_TRUE(enterGame);

    enterGame();
    ASSERT_TRUE(app::GameApp::app());
    EXPECT_EQ(sceneName(), "LoginScene");
    // Once per process: a second end of the update builds nothing more.
    const auto steps = app::GameApp::journal().size();
    enterGame();
    EXPECT_EQ(app::GameApp::journal().size(), steps);
}

TEST_F(EntryTest, AFailingMainStepStopsTheStartWithItsMessage) {
    app::Settings::instance().set("platform", "ios");
    app::Entry::setPhoneStart([](std::function<void()>) { throw std::runtime_error("update screen missing"); });
    EXPECT_FALSE(app::Entry::start());
    EXPECT_EQ(app::Entry::lastError(), "update screen missing");
    EXPECT_FALSE(app::GameApp::app());
}

TEST_F(EntryTest, BackgroundAndForegroundEventsReachTheAppObject) {
    ASSERT_TRUE(app::Entry::start());
    app::GameApp::clearJournal();
    app::NotificationCenter::getInstance().dispatchEvent(app::GameApp::APP_ENTER_BACKGROUND_EVENT, {});
    app::NotificationCenter::getInstance().dispatchEvent(app::GameApp::APP_ENTER_FOREGROUND_EVENT, {});
    EXPECT_EQ(app::GameApp::journal(),
              (std::vector<std::string>{"recordTimeWhenBackground", "recordTimeWhenForeground"}));
}

TEST_F(EntryTest, AllModuleNamesAreRegisteredWithTheirControlPaths) {
    app::ResourceManager::loadAllModules();
    const auto& config = app::Command::MvcEngine().getModuleConfig();
    EXPECT_EQ(config.size(), 109u);
    EXPECT_EQ(app::ResourceManager::allModules().size(), 109u);

    std::size_t own = 0;
    for (const auto& [folder, name] : app::ResourceManager::allModules()) {
        auto info = config.get(name);
        ASSERT_TRUE(info) << name;
        EXPECT_EQ(info->controlPath, "app.game.ui." + folder + ".control." + name);
        static const std::set<std::string> machineFolders = {"float_wild", "magic_wild", "hold_wild",
                                                             "jackpot_wild", "step_wild", "drop_wild"};
        if (!machineFolders.count(folder)) ++own;
    }
    EXPECT_EQ(own, 30u);
    EXPECT_EQ(config.get("ResLoadingControl")->controlPath, "app.game.ui.loading.control.ResLoadingControl");
    EXPECT_EQ(config.get("HoldAddFreeSpinControl")->controlPath,
              "app.game.ui.hold_wild.control.HoldAddFreeSpinControl");
    EXPECT_FALSE(config.has("SlotsInterfaceControl"));
}

TEST_F(EntryTest, PingTimerTicksEveryTwentySecondsAndStopsOnRequest) {
    EXPECT_EQ(app::GameManager::pingHandler(), 0u);
    app::GameManager::startPing();
    const auto handle = app::GameManager::pingHandler();
    EXPECT_NE(handle, 0u);
    app::GameManager::startPing(); // one timer at a time
    EXPECT_EQ(app::GameManager::pingHandler(), handle);
    app::GameManager::finishPing();
    EXPECT_EQ(app::GameManager::pingHandler(), 0u);
    EXPECT_FALSE(engine::Director::getInstance().getScheduler().isScheduled(handle));
    EXPECT_EQ(app::GameManager::getVersion(), "1.0.1");
    EXPECT_FALSE(app::GameManager::isStartGame());
}

} // namespace
} // namespace entrytest
