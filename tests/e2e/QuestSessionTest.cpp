// A player's quest session end to end against the local game server: spins
// on machine 1 complete a game quest and a daily quest, the quest window
// opens from the machine's top bar and collects both, and the stars of the
// second fill the first star chest, whose popup pays its coins. Each step
// is drawn off screen; the pictures stay in the build tree under
// test_artifacts/quest (missing art shows as labelled boxes).
//
// The spins go through the server link as the machine's control bar sends
// them (its reels are not part of this session): each reply's changes move
// the quests, exactly as in play.

#include "e2e/LoginE2EFixture.h"

#include "app/ext/number.h"
#include "app/game/ResourceManager.h"
#include "app/game/ui/ScreenModules.h"
#include "app/game/ui/lobby/control/TopBarControl.h"
#include "app/game/ui/quest/control/QuestChestControl.h"
#include "app/game/ui/quest/control/QuestControl.h"
#include "app/game/ui/quest/view/QuestChestPanel.h"
#include "app/game/ui/quest/view/QuestDailyCellLayer.h"
#include "app/game/ui/quest/view/QuestGameCellLayer.h"
#include "app/game/ui/quest/view/QuestPanel.h"
#include "app/network/UserInterface.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/testing/StageScript.h"

#include <filesystem>

namespace logine2e {
namespace {

using core::Value;

const std::string kDevice = "quest-session";

class QuestSessionTest : public LoginE2EFixture {
protected:
    void SetUp() override {
        LoginE2EFixture::SetUp();
        app::ResourceManager::loadAllModules();
        app::ScreenModules::registerAll();
        // The lobby's and the machine's own modules are other screens'
        // business: empty scenes with the game's layers stand in for them.
        for (const char* name : {"LobbyScene", "MagicWildScene"}) {
            app::GameManager::registerScene(name, [](const Value&) { return testsupport::makeGameScene(); });
        }
        artifacts = std::filesystem::path(SLOTS_RUNTIME_RES_DIR).parent_path().parent_path() / "test_artifacts" /
                    "quest";
        std::filesystem::create_directories(artifacts);
    }

    static Value deviceLogin() {
        return Value::record({{"id", 0},
                              {"lang", "en"},
                              {"sso", ""},
                              {"person", ""},
                              {"deviceType", 3},
                              {"deviceId", kDevice},
                              {"guest", 1}});
    }
    Value serverRecord() {
        const std::string token = app::GameDataCenter::instance().LoginInfo->token;
        return server->withGame([&token](fakeserver::FakeGame& g) { return g.playerRecord(token); });
    }
    bool tapHandler(const std::string& callback) {
        auto node = engine::StageScript::findTarget(stage, "@" + callback);
        return node && stage.tap(*node);
    }
    bool idle() {
        return pump([] { return app::NetworkDelegate::pendingRequests() == 0 && !testsupport::waitingLockOpen(); });
    }
    void shoot(const std::string& name) {
        renderer.draw(*engine::Director::getInstance().getRunningScene());
        EXPECT_TRUE(renderer.savePng((artifacts / name).string())) << name;
    }
    static app::UserInfo& user() { return *app::GameDataCenter::instance().UserInfo; }
    static std::shared_ptr<app::QuestPanel> window() {
        auto c = app::Command::getModuleAs<app::QuestControl>(app::QuestControl::kModuleName);
        return c ? c->getPanel() : nullptr;
    }
    static std::shared_ptr<app::QuestChestPanel> chest() {
        auto c = app::Command::getModuleAs<app::QuestChestControl>(app::QuestChestControl::kModuleName);
        return c ? c->getPanel() : nullptr;
    }
    static std::shared_ptr<app::BasePanel> cell(std::size_t n) {
        auto list = window()->getList();
        if (window()->getFlag() == app::QuestControl::kDailyTab) {
            return n < list->getItems().size() ? std::dynamic_pointer_cast<app::BasePanel>(list->getItems()[n])
                                                : nullptr;
        }
        std::vector<std::shared_ptr<app::BasePanel>> cells;
        for (const auto& child : list->getItems().at(0)->getChildren()) {
            if (auto c = std::dynamic_pointer_cast<app::QuestGameCellLayer>(child)) cells.push_back(c);
        }
        return n < cells.size() ? cells[n] : nullptr;
    }
    static bool shown(const std::shared_ptr<app::BasePanel>& panel, const char* name) {
        auto node = panel ? panel->getNode(name) : nullptr;
        return node && node->isVisibleInTree();
    }

    engine::OffscreenRenderer renderer;  // first, so the labels measure with its fonts
    std::filesystem::path artifacts;
};

TEST_F(QuestSessionTest, SpinsCompleteQuestsThatTheWindowCollectsAndTheirStarsOpenAChest) {
    ASSERT_TRUE(renderer.ok());
    // The player's quests for today: a coin quest on machine 1 and a daily
    // coin quest, both within a few spins' wins; three stars of five in
    // the first chest.
    server->withGame([](fakeserver::FakeGame& g) {
        const std::string token = g.handle("user.login", "", deviceLogin(), kNoon).payload.getString("token");
        return g.patchPlayer(
            token, Value::record({{"starNum", 3},
                                  {"starStep", 1},
                                  {"task", Value::record({{"gameQuest1", 101}, {"gameQuest1CurStep", 0},
                                                          {"gameQuest1NeedNum", 150}, {"gameQuest1MId", 1},
                                                          {"gameQuest2", 102}, {"gameQuest2CurStep", 0},
                                                          {"gameQuest2NeedNum", 20}, {"gameQuest2MId", 2},
                                                          {"dailyQuest1", 201}, {"dailyQuest1CurStep", 0},
                                                          {"dailyQuest1NeedNum", 100}, {"dailyQuest1State", 0},
                                                          {"dailyQuest2", 203}, {"dailyQuest2CurStep", 0},
                                                          {"dailyQuest2NeedNum", 25}, {"dailyQuest2State", 0},
                                                          {"dailyQuest3", 205}, {"dailyQuest3CurStep", 0},
                                                          {"dailyQuest3NeedNum", 10000}, {"dailyQuest3State", 0},
                                                          {"dailyExpireTime", (kNoon / 86400 + 1) * 86400}})}}));
    });

    // The player logs in and enters machine 1.
    app::UserInterface::login(deviceLogin());
    ASSERT_TRUE(pump([] { return app::Command::getCurScene().name == "LobbyScene"; }));
    app::UserInterface::enterMachine(1);
    ASSERT_TRUE(pump([] { return app::Command::getCurScene().name == "MagicWildScene"; }));
    app::Command::createModule(app::TopBarControl::kModuleName, false);
    stage.stepFrames(2);

    // Spins until the machine's quest is done (the daily one, needing less, before it).
    const std::int64_t bet = server->withGame([](fakeserver::FakeGame& g) {
        return g.tables().row("dict_bet", 1).getInt("bet_max") * g.machine(1)->lineCount();
    });
    int spins = 0;
    while (user().task().getInt("gameQuest1CurStep") < 150 && spins < 400) {
        app::UserInterface::spin(1, bet);
        ASSERT_TRUE(idle());
        ++spins;
    }
    ASSERT_LT(spins, 400) << "no spins won 150 coins";
    EXPECT_EQ(user().task().getInt("gameQuest1CurStep"), 150);
    EXPECT_EQ(user().task().getInt("dailyQuest1CurStep"), 100);
    EXPECT_EQ(serverRecord().get("task").getInt("dailyQuest1CurStep"), 100) << "every spin's changes merged";
    app::Notify::dispatch(app::EventNames::Notify_UserInfo_Update);
    stage.stepSeconds(1.2);
    EXPECT_EQ(stage.textOf("questLabel"), "100%");
    shoot("01_machine_quest_done.png");

    // The top bar's quest sign opens the game quests.
    ASSERT_TRUE(tapHandler("onQuestClickCallback"));
    stage.stepSeconds(1);
    ASSERT_TRUE(window());
    EXPECT_EQ(window()->getFlag(), app::QuestControl::kGameTab);
    ASSERT_TRUE(shown(cell(0), "collectBtn"));
    EXPECT_FALSE(shown(cell(1), "collectBtn"));
    shoot("02_game_quests.png");

    const std::int64_t goldBefore = user().gold();
    ASSERT_TRUE(stage.tap(*cell(0)->getNode("collectBtn")));
    ASSERT_TRUE(idle());
    const std::int64_t reward = 1000 * 2;  // coins1 at level 1 x task_bonus of task 101
    EXPECT_EQ(user().gold(), goldBefore + reward);
    EXPECT_EQ(user().starNum(), 4);
    stage.stepSeconds(0.6);
    shoot("03_game_collecting.png");
    stage.stepSeconds(2);
    EXPECT_EQ(stage.textOf("goldLabel"), app::number::commaSeperate(goldBefore + reward));
    EXPECT_NE(user().task().getInt("gameQuest1"), 101) << "a new quest in its place";
    EXPECT_FALSE(shown(cell(0), "collectBtn"));
    EXPECT_FALSE(app::Command::getModule(app::QuestChestControl::kModuleName));
    shoot("04_game_collected.png");

    // The daily quests are current: the tab asks for nothing.
    server->clearRequests();
    ASSERT_TRUE(tapHandler("onDailyQuestCallback"));
    stage.stepFrames(2);
    EXPECT_TRUE(requestsOf("user.taskDaily").empty());
    ASSERT_TRUE(shown(cell(0), "collectBtn"));
    shoot("05_daily_quests.png");

    // Its star is the first chest's fifth: the chest opens after the payout.
    ASSERT_TRUE(stage.tap(*cell(0)->getNode("collectBtn")));
    ASSERT_TRUE(idle());
    EXPECT_EQ(user().starNum(), 5);
    stage.stepSeconds(1.6);
    ASSERT_TRUE(chest());
    EXPECT_EQ(chest()->getStarStep(), 1);
    EXPECT_TRUE(shown(cell(0), "progressTimerNode1")) << "collected";
    stage.stepSeconds(1);
    EXPECT_EQ(chest()->getNode("winLabel")->describeText(), "5,000");
    shoot("06_chest.png");

    const std::int64_t beforeChest = user().gold();
    ASSERT_TRUE(stage.tap(*chest()->getNode("collectBtn")));
    ASSERT_TRUE(idle());
    ASSERT_EQ(requestsOf("user.taskStarReward").size(), 1u);
    EXPECT_EQ(requestsOf("user.taskStarReward")[0].request.getInt("starStep"), 2);
    EXPECT_EQ(user().gold(), beforeChest + 5000);
    EXPECT_EQ(user().starStep(), 2);
    stage.stepSeconds(0.6);
    shoot("07_chest_collecting.png");
    stage.stepSeconds(2);
    EXPECT_FALSE(chest());
    EXPECT_EQ(stage.textOf("goldLabel"), app::number::commaSeperate(beforeChest + 5000));
    EXPECT_EQ(serverRecord().getInt("gold"), user().gold());
    shoot("08_chest_collected.png");

    ASSERT_TRUE(tapHandler("onClickCloseCallback"));
    EXPECT_FALSE(window());
    EXPECT_FALSE(app::Command::isTouchLocked());
}

} // namespace
} // namespace logine2e
