// Scene switches and the login and lobby scenes.

#include "app/entry/EntryFixture.h"

#include "app/base/UITag.h"

namespace entrytest {
namespace {

// Switches scenes through the game manager and compares the recorded scene name, the scene the
// engine runs and the journal of modules created and destroyed. A switch is recorded at once but
// carried out on the next frame, so the tests step a frame before they look at the new scene.
// startGame() comes first in each test and leaves LoginScene current. Where the journal is
// checked, it is cleared just before the action, so that earlier entries do not count.
TEST_F(EntryTest, ASwitchTakesEffectOnTheNextFrameLeavingModulesGoFirst) {
    startGame();
    ASSERT_TRUE(app::GameManager::initSceneAndState("LobbyScene"));
    stage.stepFrames(1);
    ASSERT_TRUE(isOpen("LobbyControl"));
    journal().clear();

    ASSERT_TRUE(app::GameManager::initSceneAndState("LoginScene"));
    // Recorded at once; the engine still runs the lobby until the next frame.
    EXPECT_EQ(sceneName(), "LoginScene");
    EXPECT_EQ(runningName(), "LobbyScene");
    EXPECT_TRUE(isOpen("LobbyControl"));
    // The new scene has no ui layer yet: a module asked for now is refused.
    EXPECT_FALSE(app::Command::createModule("LoginControl"));
    EXPECT_TRUE(journal().empty());

    stage.stepFrames(1);
    EXPECT_EQ(runningName(), "LoginScene");
    // Five lobby modules go, the daily bonus among them because no sign-in is set, and one login
    // module comes. With the creation last, no old module is still open when the new scene builds
    // its own.
    ASSERT_EQ(journal().size(), 6u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(journal()[i].rfind("destroy:", 0), 0u) << journal()[i];
    EXPECT_EQ(journal().back(), "create:LoginControl");
    EXPECT_FALSE(isOpen("LobbyControl"));
    EXPECT_TRUE(isOpen("LoginControl"));
}

TEST_F(EntryTest, EverySceneBuildsTheCommonLayersWithTagsAsDepths) {
    startGame();
    for (const char* name : {"LobbyScene", "LoginScene"}) {
        app::GameManager::initSceneAndState(name);
        stage.stepFrames(1);
        auto main = app::Command::getCurMainLayer();
        ASSERT_TRUE(main) << name;
        std::vector<int> tags;
        for (const auto& child : main->getChildren()) {
            tags.push_back(child->getTag());
            // Tag and depth are one number, so giving a layer another tag also moves it in the
            // drawing order.
            EXPECT_EQ(child->getLocalZOrder(), child->getTag());
        }
        EXPECT_EQ(tags, (std::vector<int>{502, 503, 504, 505, 506})) << name;
    }
}

TEST_F(EntryTest, TheLobbyOpensTheDailyBonusUntilThePlayerHasSignedInToday) {
    struct Case {
        core::Value todaySign;
        bool dailyBonus;
    };
    // Absent, false and 0 all count as not signed in. With 0 the lobby creates five modules, with
    // 1 only four.
    const Case cases[] = {{core::Value(), true}, {false, true}, {0, true}, {true, false}, {1, false}};
    startGame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.todaySign.toString());
        app::GameDataCenter::instance().UserInfo->set("todaySign", c.todaySign);
        // Passing through the login scene closes the lobby of the round before, so the next switch
        // builds it afresh and reads the new sign-in value.
        app::GameManager::initSceneAndState("LoginScene");
        stage.stepFrames(1);
        journal().clear();
        app::GameManager::initSceneAndState("LobbyScene");
        stage.stepFrames(1);
        std::vector<std::string> created;
        for (const auto& line : journal()) {
            // The journal also holds the destroy entries of the login scene's modules, which are
            // left out here.
            if (line.rfind("create:", 0) == 0) created.push_back(line);
        }
        std::vector<std::string> expected = {"create:LobbyControl", "create:BottomBarControl",
                                             "create:CollectBonusControl", "create:TopBarControl=true"};
        if (c.dailyBonus) expected.push_back("create:DailyBonusControl");
        EXPECT_EQ(created, expected);
    }
}

TEST_F(EntryTest, TheBackKeyDoesNothingInAnyScene) {
    startGame();
    for (const char* name : {"LobbyScene", "LoginScene"}) {
        app::GameManager::initSceneAndState(name);
        stage.stepFrames(1);
        journal().clear();
        auto before = app::Command::MvcEngine().getAllModule().size();
        stage.key(engine::KeyCode::Back);
        // A scene switch needs one frame to take effect, so two frames would bring to light a
        // switch that the key had set off.
        stage.stepFrames(2);
        EXPECT_EQ(runningName(), name);
        EXPECT_EQ(sceneName(), name);
        EXPECT_EQ(app::Command::MvcEngine().getAllModule().size(), before);
        EXPECT_TRUE(journal().empty());
    }
}

TEST_F(EntryTest, UnknownScenesAreRefusedAndTheRunningSceneStays) {
    startGame();
    apptest::LogCapture log;
    EXPECT_FALSE(app::GameManager::initSceneAndState("NoSuchScene"));
    EXPECT_TRUE(log.contains("no scene app.game.scenes.NoSuchScene"));
    EXPECT_EQ(sceneName(), "LoginScene");
    // The running scene alone would not prove the refusal, since a pending scene replaces it only
    // on the next frame.
    EXPECT_FALSE(engine::Director::getInstance().hasPendingScene());
}

TEST_F(EntryTest, DestroyAllWithoutHomeSparesTheListedModules) {
    startGame();
    app::GameManager::initSceneAndState("LobbyScene");
    stage.stepFrames(1);
    app::GameManager::destroyModuleAllWithoutHome({"TopBarControl"});
    EXPECT_TRUE(isOpen("TopBarControl"));
    EXPECT_FALSE(isOpen("LobbyControl"));
    // Without a list nothing is spared, so the top bar kept by the first call goes too. Both calls
    // act at once, with no frame in between.
    app::GameManager::destroyModuleAllWithoutHome();
    EXPECT_TRUE(app::Command::MvcEngine().getAllModule().empty());
}

} // namespace
} // namespace entrytest
