// Machine scenes: the package's search paths, the loading screen and its
// hand-off one second after 100 %, and the package's modules.

#include "app/entry/EntryFixture.h"

#include "app/game/scenes/MachineScene.h"
#include "app/game/slots/PackageRegistry.h"
#include "app/game/slots/SlotsManager.h"
#include "app/game/ui/loading/control/ResLoadingControl.h"
#include "app/game/ui/loading/view/ResLoadingPanel.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "fixtures/package/TestPackage.h"

namespace entrytest {
namespace {

// Starts the game, puts two test packages in place of the real ones and goes to the lobby, so each
// test enters its machine from there as a player would. Machines 3 and 5 have a package; the
// others do not, and tests use them for that case.
class MachineSceneTest : public EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        testpkg::journal().clear();
        startGame();
        // The stand-in packages below, not the game's compiled-in ones.
        app::PackageRegistry::reset();
        testpkg::registerPackage(testpkg::candyKingdom());
        testpkg::registerPackage(testpkg::underTheOcean());
        // The switch only becomes visible on the next frame, so a frame is stepped before anything
        // reads the running scene or its search paths.
        app::GameManager::initSceneAndState("LobbyScene");
        stage.stepFrames(1);
        lobbyPaths = engine::FileUtils::instance().searchPaths();
    }
    void TearDown() override {
        // The packages go before the base teardown resets the services they were registered with.
        testpkg::unregisterPackage(testpkg::candyKingdom());
        testpkg::unregisterPackage(testpkg::underTheOcean());
        EntryTest::TearDown();
    }

    void enterMachine(std::int64_t id, const std::string& scene, core::Value args) {
        // The machine is filled in before its scene is made, since the loading screen takes its
        // picture from the machine id.
        app::GameDataCenter::instance().MachineInfo->fillData(core::Value::record({{"machineID", id}}));
        ASSERT_TRUE(app::GameManager::initSceneAndState(scene, args));
        stage.stepFrames(1);
        ASSERT_EQ(runningName(), scene);
    }
    static core::Value resLoading() { return core::Value::record({{"isResLoading", true}}); }

    std::string percentText() const {
        auto text = stage.find("txt_percent");
        return text && text->describeText() ? *text->describeText() : std::string("<none>");
    }
    // Frames until the loader has reported its finish (the text shows 100).
    int framesToFinish() {
        // Gives up after 600 frames and returns -1, so a loader that hangs fails the caller's
        // check for a positive count instead of blocking the run.
        for (int i = 1; i <= 600; ++i) {
            stage.stepFrames(1);
            if (percentText() == "loading...100%") return i;
        }
        return -1;
    }
    static bool anyPackageModule() {
        for (const auto& line : testpkg::journal()) {
            // Tests for the prefix at position 0, so "destroy:" lines do not count as a module
            // having been created.
            if (line.rfind("create:", 0) == 0) return true;
        }
        return false;
    }

    // The search paths as the lobby has them, to compare with after a machine has been left.
    std::vector<std::string> lobbyPaths;
};

TEST_F(MachineSceneTest, PackageFoldersLeadTheSearchPathOnlyWhileTheSceneRuns) {
    enterMachine(3, "DropWildScene", resLoading());
    const auto& paths = engine::FileUtils::instance().searchPaths();
    ASSERT_GE(paths.size(), 3u);
    // The order matters as the first match wins: the package's ui folder is searched before its
    // res and src folders, and all three before the game's own.
    EXPECT_EQ(std::vector<std::string>(paths.begin(), paths.begin() + 3),
              (std::vector<std::string>{"games/candy_kingdom/res/ui/", "games/candy_kingdom/res/",
                                        "games/candy_kingdom/src/"}));

    app::GameManager::initSceneAndState("LobbyScene");
    stage.stepFrames(1);
    // The whole list is compared, so a folder left behind, lost or moved would fail, not only one
    // of the package's three.
    EXPECT_EQ(engine::FileUtils::instance().searchPaths(), lobbyPaths);
    EXPECT_FALSE(app::ResourceManager::isResourceDataLoaded());
}

TEST_F(MachineSceneTest, PhonesFindPackagesUnderTheWritableFolder) {
    // With the platform set to a phone, the root changes from games/ to slots_games/ under the
    // writable path. Only the names are built here; the folders need not exist.
    app::Settings::instance().set("platform", "ios");
    engine::FileUtils::instance().setWritablePath("/tmp/slots-writable/");
    EXPECT_EQ(app::ResourceManager::gameSearchPaths("wild_west"),
              (std::vector<std::string>{"/tmp/slots-writable/slots_games/wild_west/res/ui/",
                                        "/tmp/slots-writable/slots_games/wild_west/res/",
                                        "/tmp/slots-writable/slots_games/wild_west/src/"}));
}

TEST_F(MachineSceneTest, TheLoadingScreenHandsOffOneSecondAfterOneHundredPercent) {
    enterMachine(3, "DropWildScene", resLoading());
    // Only the loading screen, and its lists went to the native loader.
    EXPECT_TRUE(isOpen("ResLoadingControl"));
    EXPECT_FALSE(anyPackageModule());
    EXPECT_TRUE(qz::ResLoad::getInstance().isLoading() || qz::ResLoad::getInstance().queued() > 0);

    ASSERT_GT(framesToFinish(), 0);
    // 100 % shown; the machine's modules come one second later, not before.
    stage.stepFrames(59);
    // One second is 60 frames here: nothing may exist after 59, and everything must after 61. The
    // spare frame allows for rounding in the summed frame times.
    EXPECT_FALSE(anyPackageModule());
    stage.stepFrames(2);
    // The scene names seven modules, but the test package supplies just these two, and they are
    // created in the scene's order.
    EXPECT_EQ(testpkg::journal(),
              (std::vector<std::string>{"create:DropBackgroundControl", "create:DropSlotsInterfaceControl"}));
    // The loading screen stays, covered by the machine's modules.
    EXPECT_TRUE(isOpen("ResLoadingControl"));
    EXPECT_EQ(percentText(), "loading...100%");
}

TEST_F(MachineSceneTest, EmptyListsStillHandOffAndUnknownIdsAreLoggedAndSkipped) {
    apptest::LogCapture log;
    // Registering under the same folder name replaces the package's list. An id that cannot be
    // found is logged and passed over, so that the batch still reaches its finish.
    app::ResourceManager::registerResourceData(
        "candy_kingdom", core::Value::record({{"aniList", core::Value::list({999, 8820000})},
                                              {"audioList", core::Value::list({777})}}));
    enterMachine(3, "DropWildScene", resLoading());
    EXPECT_TRUE(log.contains("Error, Loading ... animation id: 999"));
    EXPECT_TRUE(log.contains("Error, Loading ... audio id: 777"));
    ASSERT_GT(framesToFinish(), 0);
    // Slightly more than the one second between the finish and the hand-off.
    stage.stepSeconds(1.05);
    EXPECT_TRUE(isOpen("DropBackgroundControl"));

    // Machine 5's lists are empty: the hand-off comes all the same.
    app::GameManager::initSceneAndState("LobbyScene");
    stage.stepFrames(1);
    enterMachine(5, "JackpotWildScene", resLoading());
    ASSERT_GT(framesToFinish(), 0);
    stage.stepSeconds(1.05);
    EXPECT_TRUE(isOpen("JackpotBackgroundControl"));
}

TEST_F(MachineSceneTest, PercentTextDropsTheFraction) {
    EXPECT_EQ(app::ResLoadingPanel::percentText(42.7), "loading...42%");
    EXPECT_EQ(app::ResLoadingPanel::percentText(0), "loading...0%");
    EXPECT_EQ(app::ResLoadingPanel::percentText(100), "loading...100%");
    // NaN has no whole-number value to convert to, so it must be caught before the fraction is
    // dropped; it shows as 0.
    EXPECT_EQ(app::ResLoadingPanel::percentText(std::nan("")), "loading...0%");

    // The machine's lobby picture, where the search path finds it.
    engine::FileUtils::instance().addSearchPath(std::string(SLOTS_FIXTURES_DIR) + "/package/art");
    enterMachine(3, "DropWildScene", resLoading());
    auto control = app::Command::getModuleAs<app::ResLoadingControl>("ResLoadingControl");
    ASSERT_TRUE(control);
    // Calls the screen's own callback instead of waiting for the loader, because a real batch need
    // not pass through 42.7.
    control->onLoadingCallback(42.7);
    EXPECT_EQ(percentText(), "loading...42%");
    // The finish shows 100 whatever came before.
    control->onLoadFinishCallback();
    EXPECT_EQ(percentText(), "loading...100%");
    // The logo is the machine's lobby picture.
    auto logo = std::dynamic_pointer_cast<engine::Sprite>(stage.find("logo_2"));
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->getFileName(), "lobby/machine_3.png");
    // The bar and its frame stay hidden.
    EXPECT_FALSE(stage.find("LoadingBar_1")->isVisible());
    EXPECT_FALSE(stage.find("loading_jindutiao1_1")->isVisible());
}

TEST_F(MachineSceneTest, MachineThreeThenFiveLeavesOnlyMachineFivesFolders) {
    enterMachine(3, "DropWildScene", resLoading());
    ASSERT_GT(framesToFinish(), 0);
    stage.stepSeconds(1.05);
    // Machine 3's list has one animation and machine 5's has none, so the size tells below whose
    // list is loaded.
    EXPECT_TRUE(app::ResourceManager::loadResourceData().get("aniList").size() == 1);

    app::GameManager::initSceneAndState("LobbyScene");
    stage.stepFrames(1);
    // Drops what machine 3 wrote, including the lines from closing its modules, so the comparison
    // below sees machine 5's alone.
    testpkg::journal().clear();
    enterMachine(5, "JackpotWildScene", resLoading());
    EXPECT_EQ(app::ResourceManager::loadResourceData().get("aniList").size(), 0u);
    ASSERT_GT(framesToFinish(), 0);
    stage.stepSeconds(1.05);
    EXPECT_EQ(testpkg::journal(),
              (std::vector<std::string>{"create:JackpotBackgroundControl", "create:JackpotSlotsInterfaceControl"}));
    // Looks through the whole list, since a leftover folder further back would still let machine 5
    // pick up machine 3's files.
    for (const auto& p : engine::FileUtils::instance().searchPaths()) {
        EXPECT_EQ(p.find("candy_kingdom"), std::string::npos) << p;
    }
    EXPECT_EQ(engine::FileUtils::instance().searchPaths().front(), "games/under_the_ocean/res/ui/");
}

TEST_F(MachineSceneTest, ASceneLeftWithinTheSecondNeverGetsItsModulesCreatedLater) {
    enterMachine(3, "DropWildScene", resLoading());
    ASSERT_GT(framesToFinish(), 0);
    // Leaves halfway through the one-second wait. The two seconds stepped in the lobby go well
    // past the moment the hand-off was due, so a timer that outlived its scene would have fired by
    // then.
    stage.stepSeconds(0.5);
    app::GameManager::initSceneAndState("LobbyScene");
    stage.stepFrames(1);
    stage.stepSeconds(2);
    EXPECT_FALSE(anyPackageModule());
    EXPECT_FALSE(isOpen("DropBackgroundControl"));
    EXPECT_TRUE(isOpen("LobbyControl"));
}

TEST_F(MachineSceneTest, TheLoaderReachesNoLoadingScreenOnceItIsGone) {
    enterMachine(3, "DropWildScene", resLoading());
    // A weak pointer, because a shared one held by the test would itself keep the screen alive and
    // the check for its end could not pass.
    std::weak_ptr<app::ResLoadingControl> control =
        app::Command::getModuleAs<app::ResLoadingControl>("ResLoadingControl");
    app::GameManager::initSceneAndState("LobbyScene");
    stage.stepFrames(1);
    EXPECT_TRUE(control.expired());
    // Another batch on the same loader finishes without the old screen and
    // without a hand-off.
    bool finished = false;
    // The loader is shared and outlives the screen. Running it again shows that it still works and
    // that nothing from the old screen answers its finish; 1.5 seconds would be enough for a
    // hand-off.
    qz::ResLoad::getInstance().setLoadFinishHandler([&] { finished = true; });
    qz::ResLoad::getInstance().start();
    stage.stepFrames(3);
    EXPECT_TRUE(finished);
    stage.stepSeconds(1.5);
    EXPECT_FALSE(anyPackageModule());
}

TEST_F(MachineSceneTest, AMachineWithoutItsPackageStillLoadsAndFailsModuleByModule) {
    apptest::LogCapture log;
    // Machine 1 has no registered package. The missing list is logged and treated like an empty
    // one, so the screen still reaches 100 and the hand-off then tries each module by itself.
    enterMachine(1, "MagicWildScene", resLoading());
    EXPECT_TRUE(log.contains("machine package 'magic_wild' has no resource list"));
    EXPECT_TRUE(isOpen("ResLoadingControl"));
    ASSERT_GT(framesToFinish(), 0);
    stage.stepSeconds(1.05);
    // Only the top bar exists; every package module was refused and logged.
    EXPECT_TRUE(isOpen("TopBarControl"));
    EXPECT_FALSE(isOpen("MagicBackgroundControl"));
    EXPECT_TRUE(log.contains("no control class for MagicSlotsInterfaceControl"));
    // The failed modules do not close the scene or send the player back.
    EXPECT_EQ(runningName(), "MagicWildScene");
}

TEST_F(MachineSceneTest, WithoutResLoadingTheModulesComeAtOnceAndResourcesStay) {
    enterMachine(6, "FloatWildScene", core::Value::record());
    EXPECT_FALSE(isOpen("ResLoadingControl"));
    // Machine 6 has no test package: every module but the top bar is
    // missing and skipped, the top bar gets false.
    EXPECT_TRUE(isOpen("TopBarControl"));
    EXPECT_NE(std::find(journal().begin(), journal().end(), "create:TopBarControl=false"), journal().end());
    // The package's folders are added on entry even when the loading screen is skipped.
    EXPECT_EQ(engine::FileUtils::instance().searchPaths().front(), "games/fortune_of_gods/res/ui/");
}

TEST_F(MachineSceneTest, LeavingTheMachineStopsTheReelsAPackageLeftRunning) {
    enterMachine(6, "FloatWildScene", core::Value::record());
    // What a package does, without its finish and destroySlots.
    auto& machine = *app::GameDataCenter::instance().MachineInfo;
    // The reels must be created, given a parent in the running scene and started before they can
    // spin. Five frames later they are still turning when the scene is left.
    ASSERT_TRUE(app::SlotsManager::createSlots(machine.reels, machine.getOptions()));
    auto reelsParent = engine::Node::create();
    reelsParent->setContentSize({800, 500});
    engine::Director::getInstance().getRunningScene()->addChild(reelsParent);
    ASSERT_TRUE(app::SlotsManager::setup(reelsParent));
    app::SlotsManager::start();
    app::SlotsManager::startSpin();
    stage.stepFrames(5);
    // Makes sure that the listener exists now; otherwise its absence after leaving would prove
    // nothing.
    ASSERT_TRUE(app::NotificationCenter::getInstance().hasEventListener("Notify_Spin_Stop"));

    app::GameManager::initSceneAndState("LobbyScene");
    stage.stepFrames(1);
    EXPECT_FALSE(app::SlotsManager::isStarted());
    EXPECT_TRUE(app::SlotsManager::slots().empty());
    EXPECT_FALSE(app::NotificationCenter::getInstance().hasEventListener("Notify_Spin_Stop"));
    EXPECT_FALSE(app::NotificationCenter::getInstance().hasEventListener("Notify_Reel_Stop"));
}

TEST_F(MachineSceneTest, EachMachineSceneHasItsFolderAndModuleOrder) {
    struct Case {
        const char* scene;
        const char* folder;
        std::size_t modules;
        const char* first;
    };
    const Case cases[] = {{"MagicWildScene", "magic_wild", 10, "MagicBackgroundControl"},
                          {"HoldWildScene", "queen_of_esert", 11, "HoldBackgroundControl"},
                          {"DropWildScene", "candy_kingdom", 7, "DropBackgroundControl"},
                          {"StepWildScene", "wild_west", 9, "StepBackgroundControl"},
                          {"JackpotWildScene", "under_the_ocean", 9, "JackpotBackgroundControl"},
                          {"FloatWildScene", "fortune_of_gods", 6, "FloatWildControl"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        app::GameManager::initSceneAndState(c.scene);
        // The scene object is there as soon as the switch is asked for, before it runs, so its
        // folder and modules can be read without stepping a frame.
        auto scene = std::dynamic_pointer_cast<app::MachineScene>(app::Command::getCurScene().scene);
        ASSERT_TRUE(scene);
        EXPECT_EQ(scene->getFolder(), c.folder);
        // An assertion, not an expectation, because the index m.size() - 2 below needs a list of
        // at least two.
        ASSERT_EQ(scene->getModules().size(), c.modules);
        EXPECT_EQ(scene->getModules().front(), c.first);
        const auto& m = scene->getModules();
        EXPECT_EQ(m[m.size() - 2], "TopBarControl");
        // The last module is one the framework's own configuration knows, as opposed to the
        // package modules that come before the top bar.
        EXPECT_TRUE(app::Command::MvcEngine().getModuleConfig().has(m.back()));
        stage.stepFrames(1);
    }
}

} // namespace
} // namespace entrytest
