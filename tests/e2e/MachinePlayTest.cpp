// Playing the machines end to end: the game started headless as the desktop
// entry starts it, the fake game server in-process, a test player logged in,
// a machine entered through "user.machineData" and played through its
// compiled-in package: spins, an auto play, the stop button, free spins and
// a bonus game the server starts, and every way a spin can fail, scripted
// through the server's controls, ending unlocked and playable.

#include "e2e/LoginE2EFixture.h"

#include "app/base/Localize.h"
#include "app/data/Cells.h"
#include "app/ext/number.h"
#include "app/game/GameApp.h"
#include "app/game/GameManager.h"
#include "app/game/ResourceManager.h"
#include "app/game/slots/PackageRegistry.h"
#include "app/game/slots/SlotsManager.h"
#include "app/game/ui/lobby/control/SlotsInterfaceControl.h"
#include "app/game/ui/lobby/view/SlotsInterfacePanel.h"
#include "app/network/UserInterface.h"
#include "engine/asset/SpriteFrameCache.h"
#include "init/Entry.h"
#include "packages/reference/ReferenceMachines.h"
#include "qz/ResLoad.h"

namespace logine2e {
namespace {

using core::Value;
using Panel = app::SlotsInterfacePanel;

// Machine ids start at 1 and the table at 0: id 5 reads entry 4. An id of 0 turns into a huge
// index that at() has to refuse.
const refpkg::MachineTraits& traitsOf(std::int64_t id) { return refpkg::kMachines.at(static_cast<std::size_t>(id - 1)); }

// Each test runs the whole game from its entry to the lobby, as a fresh guest. The game keeps its
// state in static managers, so they are reset before and after each test. Tests script the server,
// act through the visible buttons, then compare the client with the server's record.
class MachinePlayTest : public LoginE2EFixture {
protected:
    // Set in the constructor, so it already holds when the base SetUp() runs. The scenes of these
    // tests come from the game's own entry.
    MachinePlayTest() { withTestScene = false; }

    void SetUp() override {
        // Clears whatever an earlier test in the same process left in the managers, before the
        // base builds on them.
        resetGame();
        LoginE2EFixture::SetUp();
        // The settings are made after the base SetUp() and before Entry::start(), so the game
        // starts with them.
        app::Settings::instance().set("RES_ROOT", std::string(SLOTS_RUNTIME_RES_DIR) + "/..");
        app::Settings::instance().set("platform", "linux");
        // A fatal failure in SetUp() keeps the test body from running, so a game that did not
        // start is reported once, here.
        ASSERT_TRUE(app::Entry::start()) << app::Entry::lastError();
        ASSERT_TRUE(pump([] { return app::Command::getModule("LoginControl") != nullptr; }));
        stage.stepFrames(2);
        // A new test player: 50,000 coins at level 1.
        ASSERT_TRUE(stage.tap("btn_guest"));
        // The name alone is not enough: the director must also be running that very scene,
        // otherwise taps could come while the scenes are still changing.
        ASSERT_TRUE(pump([] {
            auto running = engine::Director::getInstance().getRunningScene();
            return app::Command::getCurScene().name == "LobbyScene" && running == app::Command::getCurScene().scene;
        }));
        // Records the reel numbers in the order they stop, so a test can check both order and
        // completeness.
        watch += app::Notify::subscribe(app::EventNames::Notify_Reel_Stop, [this](const std::string&, const Value& d) {
            reelStops.push_back(static_cast<int>(d.getInt("id")));
        });
    }
    void TearDown() override {
        // Goes first: handlers added by the tests refer to local variables of a test body that has
        // already ended, so none may be called from here on.
        watch.clear();
        LoginE2EFixture::TearDown();
        // After the base teardown, so the managers are emptied only once nothing of the running
        // game uses them.
        resetGame();
    }
    static void resetGame() {
        app::GameApp::reset();
        app::GameManager::reset();
        app::ResourceManager::reset();
        app::PackageRegistry::reset();
        app::SlotsManager::reset();
        app::Entry::reset();
        app::Localize::reset();
        engine::SpriteFrameCache::reset();
        qz::ResLoad::reset();
    }

    // Identifies the guest on the server as well, which is how the helpers below find the player's
    // record.
    static std::string token() { return app::GameDataCenter::instance().LoginInfo->token; }
    Value serverRecord() const {
        // Fetched before going into the server, so the callback touches nothing but the server's
        // game.
        const std::string t = token();
        return server->withGame([&t](fakeserver::FakeGame& g) { return g.playerRecord(t); });
    }
    // Changes the server's record only. The client's own copy of the player is not touched by this
    // call.
    void patchServerPlayer(const Value& fields) {
        const std::string t = token();
        ASSERT_TRUE(server->withGame([&](fakeserver::FakeGame& g) { return g.patchPlayer(t, fields); }));
    }

    // Through "user.machineData", as a lobby tile enters a machine; until
    // its bar can spin.
    void enter(std::int64_t id) {
        // Must be set before bar() is asked, since that looks the module up by this name.
        interfaceName = std::string(traitsOf(id).interface);
        app::UserInterface::enterMachine(id);
        // The order of the tests matters: the control, then its panel, each known to exist before
        // the next is asked.
        ASSERT_TRUE(pump([this] { return bar() != nullptr && bar()->getPanel() && bar()->getPanel()->isRunning(); }))
            << "machine " << id << " did not open";
        stage.stepFrames(2);
        // Holds for a machine entered in normal play only. One that comes back with free spins
        // left has to be opened by hand.
        ASSERT_EQ(state(), Panel::State_NormalSpin_ON);
        ASSERT_TRUE(app::SlotsManager::isStarted());
    }
    // Null until the machine named in interfaceName has opened its bar.
    std::shared_ptr<app::SlotsInterfaceControl> bar() const {
        return app::Command::getModuleAs<app::SlotsInterfaceControl>(interfaceName);
    }
    // Reads through the bar and its panel without a test, so it is for use once the machine is
    // open.
    int state() const { return bar()->getPanel()->getCurState(); }
    // The spin button alone does not prove rest: a request may still be pending, a spin under way
    // or a lock open. All four have to agree before a test compares results.
    bool idle() const {
        return state() == Panel::State_NormalSpin_ON && app::NetworkDelegate::pendingRequests() == 0 &&
               !bar()->isSpinUnderWay() && !lockOpen();
    }
    // Frames until the bar is back to its spin button after the result.
    bool untilIdle() { return pump([this] { return idle(); }); }

    // What the server received since the last clearRequests(), not what the client believes it
    // sent.
    std::vector<fakeserver::RecordedRequest> spins() const { return requestsOf("user.spinStart"); }
    // The reels show the last result the client took, reel by reel.
    void expectReelsOnTheLastResult() {
        const auto& lists = app::GameDataCenter::instance().SpinInfo->stopDataList;
        // Fatal, because the loop below indexes five lists.
        ASSERT_EQ(lists.size(), 5u);
        // Reels count from 1 while the list of stops counts from 0, hence the reel - 1 further
        // down.
        for (int reel = 1; reel <= 5; ++reel) {
            std::vector<std::int64_t> shown;
            auto screen = app::SlotsManager::getSlot(reel)->getCurMatrixListCard();
            ASSERT_TRUE(screen);
            // A row without a position reads as -1 and so cannot match a position of the result by
            // accident.
            for (const Value& row : screen->getConfList()) shown.push_back(row.getInt("pos", -1));
            std::vector<std::int64_t> want;
            for (const Value& p : lists.at(static_cast<std::size_t>(reel - 1)).items()) want.push_back(p.asInt());
            EXPECT_EQ(shown, want) << "reel " << reel;
        }
    }
    // The top bar's gold, once it has counted, against the server's record.
    void expectGoldOfTheServer() {
        // The label counts up to its value, so it is read only after the count has had time to
        // finish.
        stage.stepSeconds(1.2);
        // The label is compared in its written form with separators, the client's stored gold as a
        // number: either could be wrong alone.
        EXPECT_EQ(stage.textOf("goldLabel"), app::number::commaSeperate(serverRecord().getInt("gold")));
        EXPECT_EQ(app::GameDataCenter::instance().UserInfo->gold(), serverRecord().getInt("gold"));
    }
    // A matrix of valid positions for a machine of `rows` rows.
    static Value matrix(std::int64_t rows) {
        // A flat list, reel after reel: with 3 rows it is 1, 2, 3 five times over, 15 entries.
        Value m = Value::list();
        for (int reel = 0; reel < 5; ++reel)
            for (std::int64_t r = 1; r <= rows; ++r) m.push(r);
        return m;
    }

    std::string interfaceName;
    // Not cleared between spins: a test empties it before the spin it wants to look at.
    std::vector<int> reelStops;
    app::Subscriptions watch;
};

TEST_F(MachinePlayTest, ASpinOnAThreeAndAFourRowMachineStopsOnTheServersRowsAndShowsItsGold) {
    // Machines 4 and 5 open at levels 10 and 15 on the server.
    patchServerPlayer(Value::record({{"level", 20}}));
    // Machines 1 and 4 have three rows and machine 5 has four, and all are played in one session,
    // so nothing of one machine may linger in the next.
    for (std::int64_t id : {1, 4, 5}) {
        SCOPED_TRACE(id);
        enter(id);
        ASSERT_EQ(app::GameDataCenter::instance().MachineInfo->getRows(), id == 5 ? 4 : 3);
        // Taken before the spin, as the stake the request is expected to name.
        const std::int64_t bet = app::GameDataCenter::instance().MachineInfo->getCurBetGold();
        server->clearRequests();
        reelStops.clear();
        ASSERT_TRUE(stage.tap("spinBtn"));
        ASSERT_TRUE(untilIdle());

        const auto sent = spins();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].request.get("machineID"), Value(id));
        EXPECT_EQ(sent[0].request.get("totalPet"), Value(bet));
        // Every reel stops once, from left to right.
        EXPECT_EQ(reelStops, (std::vector<int>{1, 2, 3, 4, 5}));
        expectReelsOnTheLastResult();
        expectGoldOfTheServer();

        // Back to the lobby: the machine's reels and package go with it.
        ASSERT_TRUE(stage.tap("lobbyBtn"));
        // The scene change alone is not enough: the next round of the loop enters another machine
        // and needs the old reels gone.
        ASSERT_TRUE(pump([] { return app::Command::getCurScene().name == "LobbyScene" && app::SlotsManager::slots().empty(); }));
        stage.stepFrames(2);
        EXPECT_FALSE(app::PackageRegistry::active());
    }
}

TEST_F(MachinePlayTest, ALongPressPlaysTenAutoSpinsUntilTheAutoStop) {
    // A seed under which ten spins win no free spins or bonus game, which
    // would end the auto play on their own.
    server->withGame([](fakeserver::FakeGame& g) {
        // Called after the login and before the machine is entered, so the spins draw from a known
        // point.
        g.reseed(7);
        return 0;
    });
    enter(1);
    server->clearRequests();
    // Held for 0.7 seconds, which makes it a long press and not a tap: it starts auto play instead
    // of a single spin.
    ASSERT_TRUE(stage.press("spinBtn", 0.7));
    EXPECT_EQ(bar()->getSpinBtnState(), app::SlotsInterfaceControl::state::AUTOSPIN);
    // Ten requests are not enough on their own: the stop button must also be up at that moment to
    // be tapped.
    ASSERT_TRUE(pump([this] { return spins().size() >= 10 && state() == Panel::State_AutoStopSpin_ON; }));
    ASSERT_TRUE(stage.tap("auto_stopBtn"));
    ASSERT_TRUE(untilIdle());
    const std::size_t played = spins().size();
    EXPECT_GE(played, 10u);
    // One more spin may already be on its way when the stop is tapped, so 10 and 11 are both
    // right.
    EXPECT_LE(played, 11u);
    expectReelsOnTheLastResult();
    expectGoldOfTheServer();
    // Time for a further spin to begin, if auto play had not really ended.
    stage.stepSeconds(3);
    EXPECT_EQ(spins().size(), played) << "no spin after the auto stop";
}

TEST_F(MachinePlayTest, TheStopButtonStopsTheReelsOnTheReplysRows) {
    enter(1);
    reelStops.clear();
    ASSERT_TRUE(stage.tap("spinBtn"));
    // The stop button comes up while the reels turn. The check after it makes sure that none has
    // stopped yet, or the tap would prove nothing.
    ASSERT_TRUE(pump([this] { return state() == Panel::State_StopSpin_ON; }));
    ASSERT_TRUE(reelStops.empty());
    ASSERT_TRUE(stage.tap("stopBtn"));
    // All five reels are marked as soon as the tap returns, instead of one after the other.
    for (int reel = 1; reel <= 5; ++reel) EXPECT_TRUE(app::SlotsManager::isWillStop(reel));
    ASSERT_TRUE(untilIdle());
    // Only the number is checked: reels stopped together need not report from left to right.
    EXPECT_EQ(reelStops.size(), 5u);
    expectReelsOnTheLastResult();
    expectGoldOfTheServer();
}

TEST_F(MachinePlayTest, FreeSpinsTheServerStartsArePlayedToTheEnd) {
    enter(1);
    const Value m = matrix(3);
    // winBefore is what the series had won before this spin and win is what this spin adds. With
    // series set, the reply also names the length of the series, which marks it as one of the free
    // spins and not the spin that won them.
    auto freeReply = [&m](std::int64_t left, std::int64_t winBefore, std::int64_t win, bool series) {
        Value payload = Value::record({{"machineID", 1}, {"curMatrixList", m}, {"winGold", win},
                                       {"freeSpinData", Value::record({{"freeSpinTimes", left}, {"freeWinGold", winBefore}})}});
        if (series) payload.set("totalFreeTimes", 3);
        return fakeserver::ScriptedAnswer::reply(payload);
    };
    // One answer for each spin, in this order: the paid spin that wins three, then the three with
    // 2, 1 and 0 left. Their wins of 40, 0 and 60 make the 100 expected at the end.
    server->script("user.spinStart", freeReply(3, 0, 0, false));
    server->script("user.spinStart", freeReply(2, 0, 40, true));
    server->script("user.spinStart", freeReply(1, 40, 0, true));
    server->script("user.spinStart", freeReply(0, 40, 60, true));
    server->clearRequests();
    std::vector<int> states;
    // Notes the bar's state at each reply: the tapped spin shows the stop button, the three that
    // follow show free spins.
    watch += app::Notify::subscribe("user.spinStartResp", [this, &states](const std::string&, const Value&) {
        states.push_back(state());
    });

    ASSERT_TRUE(stage.tap("spinBtn"));
    // A single tap and four requests: the client has to start the free spins by itself.
    ASSERT_TRUE(pump([this] { return spins().size() == 4; }));
    ASSERT_TRUE(untilIdle());
    EXPECT_EQ(states, (std::vector<int>{Panel::State_StopSpin_ON, Panel::State_FreeSpin_ON, Panel::State_FreeSpin_ON,
                                        Panel::State_FreeSpin_ON}));
    EXPECT_EQ(tips.front(), "3 FREE SPINS!");
    stage.stepSeconds(1);
    // The series' winnings on the bar, the bars open again, normal mode.
    EXPECT_EQ(stage.textOf("winLabel"), "100");
    EXPECT_EQ(bar()->getSpinBtnState(), app::SlotsInterfaceControl::state::NORMAL);
    EXPECT_TRUE(stage.find("lobbyBtn") && std::dynamic_pointer_cast<engine::Widget>(stage.find("lobbyBtn"))->isEnabled());
    // Leaves time for a fifth spin, which must not come once none are left.
    stage.stepSeconds(2);
    EXPECT_EQ(spins().size(), 4u);
}

TEST_F(MachinePlayTest, FreeSpinsLeftRunningGoOnWhenTheMachineIsEnteredAgain) {
    // Scripted before the entry, since this answer is what tells the client that two free spins
    // are open.
    server->script("user.machineData",
                   fakeserver::ScriptedAnswer::reply(Value::record(
                       {{"machineID", 1},
                        {"curMatrixList", matrix(3)},
                        {"freeSpinData", Value::record({{"freeSpinTimes", 2}, {"freeWinGold", 30}})}})));
    const Value m = matrix(3);
    // Both replies name 30 as the earlier winnings, so the last one alone adds up to 40. The 50
    // expected at the end needs the client to keep its own sum across the spins.
    for (std::int64_t left : {1, 0}) {
        server->script("user.spinStart", fakeserver::ScriptedAnswer::reply(Value::record(
                                             {{"machineID", 1},
                                              {"curMatrixList", m},
                                              {"winGold", 10},
                                              {"totalFreeTimes", 5},
                                              {"freeSpinData", Value::record({{"freeSpinTimes", left}, {"freeWinGold", 30}})}})));
    }
    server->clearRequests();
    // The steps of enter() by hand, because that helper insists on the normal spin button and the
    // bar opens in free spins here.
    interfaceName = std::string(traitsOf(1).interface);
    app::UserInterface::enterMachine(1);
    ASSERT_TRUE(pump([this] { return bar() != nullptr && bar()->getPanel() && bar()->getPanel()->isRunning(); }));
    EXPECT_EQ(state(), Panel::State_FreeSpin_ON);
    EXPECT_EQ(stage.textOf("winLabel"), "30");
    // Nothing is tapped: entering the machine is enough to set both spins off.
    ASSERT_TRUE(pump([this] { return spins().size() == 2; }));
    ASSERT_TRUE(untilIdle());
    stage.stepSeconds(1);
    // 30 before the entry, 10 from each of the two spins.
    EXPECT_EQ(stage.textOf("winLabel"), "50");
    EXPECT_EQ(bar()->getSpinBtnState(), app::SlotsInterfaceControl::state::NORMAL);
}

TEST_F(MachinePlayTest, ABonusGameTheServerStartsIsPlayedAndItsWinShown) {
    enter(1);
    // An empty bonusData record is enough to start the bonus game: its presence counts, not its
    // content.
    server->script("user.spinStart",
                   fakeserver::ScriptedAnswer::reply(Value::record(
                       {{"machineID", 1}, {"curMatrixList", matrix(3)}, {"winGold", 0}, {"bonusData", Value::record()}})));
    // Sent to the client in the "updates" part of the reward's reply, and expected on the gold
    // label at the end.
    const std::int64_t goldAfter = app::GameDataCenter::instance().UserInfo->gold() + 500;
    server->script("user.bonusReward",
                   fakeserver::ScriptedAnswer::reply(
                       Value::record({{"machineID", 1}, {"winGold", 500}, {"multiple", 25}, {"choice", 2}}),
                       Value::record({{"updates", Value::record({{"user", Value::record({{"gold", goldAfter}})}})}})));
    std::vector<Value> bonusOver;
    // Cloned, so the copy keeps its values if the dispatched record is changed afterwards.
    watch += app::Notify::subscribe(app::EventNames::Notify_Bonus_Over,
                                    [&bonusOver](const std::string&, const Value& d) { bonusOver.push_back(d.clone()); });

    ASSERT_TRUE(stage.tap("spinBtn"));
    ASSERT_TRUE(pump([] { return app::Command::getModule("MagicBonusControl") != nullptr; }));
    stage.stepSeconds(1);
    EXPECT_EQ(state(), Panel::State_StopSpin_ON) << "locked while the bonus game runs";
    ASSERT_TRUE(stage.tap("chest2"));
    ASSERT_TRUE(pump([] { return app::Command::getModule("MagicBonusControl") == nullptr; }));
    ASSERT_TRUE(untilIdle());

    const auto rewards = requestsOf("user.bonusReward");
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].request.get("machineID"), Value(1));
    // The second chest was opened, and its number is what the server must receive.
    EXPECT_EQ(rewards[0].request.get("choice"), Value(2));
    ASSERT_EQ(bonusOver.size(), 1u);
    EXPECT_EQ(bonusOver[0].get("winGold"), Value(500));
    EXPECT_EQ(bonusOver[0].get("isMegaWin"), Value(true));  // 25 times the bet of 20
    stage.stepSeconds(1.2);
    EXPECT_EQ(stage.textOf("winLabel"), "500");
    EXPECT_EQ(stage.textOf("goldLabel"), app::number::commaSeperate(goldAfter));
}

// Each failure ends with the reels at rest, both bars unlocked, the
// player's real gold shown, and the next spin playing.
TEST_F(MachinePlayTest, EveryFailedSpinEndsUnlockedAndPlayable) {
    // Shorter than the 1.5 seconds of the delayed answer, so that case runs into the time-out
    // while the others answer in time.
    app::Settings::instance().set("GAME_REQUEST_TIMEOUT", 0.5);
    // Well formed and for the right machine, but carrying the name of another action's response,
    // which is the only thing wrong with it.
    auto otherReply = fakeserver::ScriptedAnswer::reply(Value::record({{"machineID", 1}}));
    otherReply.respName = "user.machineDataResp";
    struct Case {
        const char* what;
        fakeserver::ScriptedAnswer answer;
        bool badNetwork;  // the link's dialog opens (no usable answer)
    };
    const Case cases[] = {
        {"an error reply", fakeserver::ScriptedAnswer::error(4, "bet outside this machine's range"), false},
        {"an HTTP failure", fakeserver::ScriptedAnswer::httpStatus(500), true},
        {"the reply of another action", otherReply, false},
        {"a reply without a matrix", fakeserver::ScriptedAnswer::reply(Value::record({{"machineID", 1}, {"winGold", 0}})),
         false},
        {"a matrix outside the strips",
         fakeserver::ScriptedAnswer::reply(Value::record({{"machineID", 1}, {"curMatrixList", Value::list({999, 1, 2})}})),
         false},
        // Last: the server plays this spin, only its answer comes too late.
        {"a time-out", fakeserver::ScriptedAnswer::delay(1.5), true},
    };
    enter(1);
    const std::int64_t bet = app::GameDataCenter::instance().MachineInfo->getCurBetGold();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture's running count of dialogs, not the field of the same name in Case. Only the
        // difference made by this spin is compared.
        const int dialogs = badNetwork;
        server->script("user.spinStart", c.answer);
        server->clearRequests();
        ASSERT_TRUE(stage.tap("spinBtn"));
        // The bar still counts as idle in the moment after the tap, so the request is awaited
        // first and idling only afterwards.
        ASSERT_TRUE(pump([this] { return !spins().empty(); }));
        ASSERT_TRUE(untilIdle());
        for (int reel = 1; reel <= 5; ++reel) EXPECT_TRUE(app::SlotsManager::getSlot(reel)->isStopState);
        EXPECT_EQ(badNetwork - dialogs, c.badNetwork ? 1 : 0);
        // Closed after every case, so a dialog from one failure cannot cover the buttons of the
        // next.
        app::Command::destroyModule("BadNetworkControl");
        for (const char* button : {"lobbyBtn", "shopBtn", "addBetBtn", "maxBetBtn"}) {
            auto w = std::dynamic_pointer_cast<engine::Widget>(stage.find(button));
            ASSERT_TRUE(w) << button;
            EXPECT_TRUE(w->isEnabled()) << button;
        }
        // The gold the client knows; only the timed-out spin was played by
        // the server, whose answer never arrived.
        const std::int64_t known = app::GameDataCenter::instance().UserInfo->gold();
        stage.stepSeconds(1.2);
        EXPECT_EQ(stage.textOf("goldLabel"), app::number::commaSeperate(known));
        // After the time-out the server's gold is lower by exactly the bet, which also supposes
        // that the unseen spin won nothing. In the other cases both sides must agree.
        EXPECT_EQ(known, serverRecord().getInt("gold") + (c.answer.delaySeconds > 0 ? bet : 0));
        stage.stepSeconds(2);  // a late answer of the time-out changes nothing
        EXPECT_TRUE(idle());
    }
    // The rules' answer again: the next spin plays, and the gold is the
    // server's once more.
    server->clearRequests();
    // The failed spins may have brought the reels to rest as well, and their stops must not mix
    // with those of this spin.
    reelStops.clear();
    ASSERT_TRUE(stage.tap("spinBtn"));
    ASSERT_TRUE(untilIdle());
    EXPECT_EQ(spins().size(), 1u);
    EXPECT_EQ(reelStops, (std::vector<int>{1, 2, 3, 4, 5}));
    expectReelsOnTheLastResult();
    // Closes the gap the time-out left: this reply brings the client back to the server's figure.
    expectGoldOfTheServer();
}

} // namespace
} // namespace logine2e
