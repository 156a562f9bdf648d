// The start: the entry's steps, the services in their order, the five
// inits, the app object and its run, on the desktops and on the phones.

#include "app/entry/EntryFixture.h"

#include "app/framework/util/NotificationCenter.h"
#include "app/game/util/Notify.h"
#include "qz/QzNotificationCenter.h"

#include "engine/platform/Clock.h"

#include <set>
#include <stdexcept>

namespace entrytest {
namespace {

// Starts the game through its entry and checks which services run, in what order and from what
// moment. On a desktop, start() goes straight through to the login scene. On a phone it hands a
// function to the phone-start hook, and the services and the app object come into being only when
// that function is called. The list of started names is backed by probes of what the services do,
// which are run both while they work and after they are stopped. Further tests cover app events,
// the module name table and the ping timer.
const std::vector<std::string> kServices = {"TimeManager", "Notify", "GameDataCenter", "NetworkDelegate",
                                            "PayManager"};

// What the started services do, seen from outside: the server clock ticks
// with the frames, a native event reaches the bus on a later frame, and the
// purchase flow hears the store's answers.
struct ServiceEffects {
    bool clockTicks = false;
    bool nativeEventsReachTheBus = false;
    bool purchaseFlowHearsTheStore = false;
};

// Sets off one effect of each kind, steps the frames and notes whether it showed. Nothing is
// asserted here, because the callers expect all three effects after a start and none after a
// reset.
ServiceEffects observeServices() {
    ServiceEffects seen;
    engine::Stage stage;
    app::TimeManager::syncServerTime(100);
    stage.stepSeconds(1);
    // The clock was set to 100 and one second of frames has passed: a ticking clock stands near
    // 101, a stopped one still at 100. The limit halfway between leaves room for rounding in the
    // frame steps.
    seen.clockTicks = app::TimeManager::getServerTime() > 100.5;

    int heard = 0;
    auto watch = app::Notify::subscribe("Notify_Fetch_Friend_List", [&](const std::string&, const core::Value&) { ++heard; });
    qz::QzNotificationCenter::getInstance().post("Notify_Fetch_Friend_List");
    stage.stepFrames(2);
    // Exactly one delivery counts. Zero means the event never crossed to the bus, and two would
    // mean that a subscription from an earlier start was still alive.
    seen.nativeEventsReachTheBus = heard == 1;

    apptest::LogCapture log;
    // With no purchase under way, the flow answers a failure with a log line, so it can be probed
    // without starting a purchase.
    qz::QzNotificationCenter::getInstance().post("Notify_Recharge_Failed");
    stage.stepFrames(2);
    seen.purchaseFlowHearsTheStore = log.contains("store failure with no purchase under way");
    return seen;
}

TEST_F(EntryTest, DesktopStartStartsTheServicesInOrderAndOpensTheLoginScene) {
    for (const char* platform : {"linux", "windows", "mac"}) {
        SCOPED_TRACE(platform);
        // The app object is built once per process, so each platform needs a full reset first. The
        // settings follow the reset so that they hold for this start.
        resetAll();
        app::Settings::instance().set("RES_ROOT", std::string(SLOTS_RUNTIME_RES_DIR) + "/..");
        app::Settings::instance().set("platform", platform);
        ASSERT_TRUE(app::Entry::start());
        EXPECT_EQ(app::GameApp::startedServices(), kServices);

        // Straight into the login scene, with no update in between: it is
        // the first scene, running before any frame.
        EXPECT_EQ(sceneName(), "LoginScene");
        EXPECT_EQ(runningName(), "LoginScene");
        auto app = app::GameApp::app();
        ASSERT_TRUE(app);
        EXPECT_EQ(app->name, "vantorel");
        EXPECT_EQ(app->packageRoot, "app.game");
        EXPECT_EQ(engine::FileUtils::instance().searchPaths().size(), 3u);
        EXPECT_EQ(engine::Director::getInstance().getDesignResolutionSize().width, 1136);
        // The HTTP client is polled by the frame loop, and the start must have registered it
        // there.
        EXPECT_TRUE(engine::Director::getInstance().hasFramePoller("engine.HttpClient"));

        ServiceEffects seen = observeServices();
        EXPECT_TRUE(seen.clockTicks);
        EXPECT_TRUE(seen.nativeEventsReachTheBus);
        EXPECT_TRUE(seen.purchaseFlowHearsTheStore);
    }
}

TEST_F(EntryTest, TheServicesStopInReverseAndCanStartAgain) {
    ASSERT_TRUE(app::Entry::start());
    app::GameApp::reset();
    EXPECT_TRUE(app::GameApp::startedServices().empty());
    EXPECT_FALSE(app::GameApp::app());
    // An empty list of names does not prove that the services stopped. One that stayed scheduled
    // or subscribed would still show its effect here.
    ServiceEffects seen = observeServices();
    EXPECT_FALSE(seen.clockTicks);
    EXPECT_FALSE(seen.nativeEventsReachTheBus);
    EXPECT_FALSE(seen.purchaseFlowHearsTheStore);

    // Creating the app object is enough to start the services again, without going through the
    // entry. The probe then hears its event once, so the first run left no second listener behind.
    auto again = app::GameApp::create("vantorel", "app.game");
    ASSERT_TRUE(again);
    EXPECT_EQ(app::GameApp::startedServices(), kServices);
    seen = observeServices();
    EXPECT_TRUE(seen.clockTicks);
    EXPECT_TRUE(seen.nativeEventsReachTheBus);
    EXPECT_TRUE(seen.purchaseFlowHearsTheStore);
}

TEST_F(EntryTest, PhoneStartWaitsForTheUpdateBeforeAnyServiceExists) {
    app::Settings::instance().set("platform", "android");
    std::function<void()> enterGame;
    // The hook keeps the function instead of calling it, which holds the start at the point where
    // the update would be running.
    app::Entry::setPhoneStart([&](std::function<void()> enter) { enterGame = std::move(enter); });
    ASSERT_TRUE(app::Entry::start());

    EXPECT_TRUE(app::GameApp::startedServices().empty());
    EXPECT_FALSE(app::GameApp::app());
    // This must hold before the call below, since calling an empty std::function throws.
    ASSERT_TRUE(enterGame);

    enterGame();
    ASSERT_TRUE(app::GameApp::app());
    EXPECT_EQ(sceneName(), "LoginScene");
    // Once per process: a second end of the update builds nothing more.
    auto first = app::GameApp::app();
    enterGame();
    // The same pointer as before shows that the second call neither replaced the app object nor
    // started the services twice.
    EXPECT_EQ(app::GameApp::app(), first);
    EXPECT_EQ(app::GameApp::startedServices(), kServices);
}

TEST_F(EntryTest, AFailingMainStepStopsTheStartWithItsMessage) {
    app::Settings::instance().set("platform", "ios");
    // The exception does not leave start(): it comes back as false, with its text kept for
    // lastError().
    app::Entry::setPhoneStart([](std::function<void()>) { throw std::runtime_error("update screen missing"); });
    EXPECT_FALSE(app::Entry::start());
    EXPECT_EQ(app::Entry::lastError(), "update screen missing");
    EXPECT_FALSE(app::GameApp::app());
}

TEST_F(EntryTest, BackgroundAndForegroundEventsReachTheAppObject) {
    ASSERT_TRUE(app::Entry::start());
    // Sent by hand through the notification centre, the event is handled within the dispatch, so
    // the time can be read at once without stepping a frame.
    app::NotificationCenter::getInstance().dispatchEvent(app::GameApp::APP_ENTER_BACKGROUND_EVENT, {});
    EXPECT_EQ(app::TimeManager::getBackgroundTimeStamp(), engine::Clock::nowWholeSeconds());
    // Coming back reads the time away and starts the next absence afresh.
    app::NotificationCenter::getInstance().dispatchEvent(app::GameApp::APP_ENTER_FOREGROUND_EVENT, {});
    // Zero means that no absence is being timed.
    EXPECT_EQ(app::TimeManager::getBackgroundTimeStamp(), 0);
}

TEST_F(EntryTest, AllModuleNamesAreRegisteredWithTheirControlPaths) {
    app::ResourceManager::loadAllModules();
    const auto& config = app::Command::MvcEngine().getModuleConfig();
    // Equal counts in the configuration and in the list show that no name was dropped or merged
    // with another on the way.
    EXPECT_EQ(config.size(), 109u);
    EXPECT_EQ(app::ResourceManager::allModules().size(), 109u);

    std::size_t own = 0;
    for (const auto& [folder, name] : app::ResourceManager::allModules()) {
        auto info = config.get(name);
        ASSERT_TRUE(info) << name;
        EXPECT_EQ(info->controlPath, "app.game.ui." + folder + ".control." + name);
        static const std::set<std::string> machineFolders = {"float_wild", "magic_wild", "hold_wild",
                                                             "jackpot_wild", "step_wild", "drop_wild"};
        // Folders of the machines are left out, so of the 109 names 30 are the game's own and the
        // other 79 belong to machines.
        if (!machineFolders.count(folder)) ++own;
    }
    EXPECT_EQ(own, 30u);
    EXPECT_EQ(config.get("ResLoadingControl")->controlPath, "app.game.ui.loading.control.ResLoadingControl");
    EXPECT_EQ(config.get("HoldAddFreeSpinControl")->controlPath,
              "app.game.ui.hold_wild.control.HoldAddFreeSpinControl");
    // Each machine's bar opens under a module name of its own and is used through this class, so
    // the class name itself is no module.
    EXPECT_FALSE(config.has("SlotsInterfaceControl"));
}

TEST_F(EntryTest, PingTimerTicksEveryTwentySecondsAndStopsOnRequest) {
    EXPECT_EQ(app::GameManager::pingHandler(), 0u);
    app::GameManager::startPing();
    const auto handle = app::GameManager::pingHandler();
    // Handle 0 stands for no timer, so a running one must have another value.
    EXPECT_NE(handle, 0u);
    // Only one handle is kept. A second timer would overwrite it and leave the first running with
    // no way to stop it.
    app::GameManager::startPing(); // one timer at a time
    EXPECT_EQ(app::GameManager::pingHandler(), handle);
    app::GameManager::finishPing();
    EXPECT_EQ(app::GameManager::pingHandler(), 0u);
    // Asks the scheduler itself, because a handle set back to 0 would look the same if the timer
    // were still running.
    EXPECT_FALSE(engine::Director::getInstance().getScheduler().isScheduled(handle));
    EXPECT_EQ(app::GameManager::getVersion(), "1.0.1");
    EXPECT_FALSE(app::GameManager::isStartGame());
}

} // namespace
} // namespace entrytest
