// The star chest popup over the quest window: its coins and its request,
// the payout with the bars of a new cycle, the window out of reach beneath
// it, and the way out of a refused reward.

#include "app/quest/QuestFixture.h"

namespace questtest {
namespace {

// Follows a star chest from its popup through the collect request to the payout that closes it.
// openFull() sets the step and stars and opens the quest window, which brings up the chest popup;
// a test then taps collect and plays the server with answer() or fail(). A good answer locks touch
// and starts a payout of about 1.5 s, at whose end the popup goes, the lock opens and one user
// update is sent. updateCount counts those updates, so it shows how many payouts have finished.
class QuestChestTest : public QuestFixture {
protected:
    // Subscribes after the base set-up, so nothing sent during that is counted.
    void SetUp() override {
        QuestFixture::SetUp();
        updates = app::Notify::subscribe(app::EventNames::Notify_UserInfo_Update,
                                         [this](const std::string&, const Value&) { ++updateCount; });
    }
    // The callback holds this fixture, so it is dropped before the base tears the scene down and
    // could still send events.
    void TearDown() override {
        updates.reset();
        QuestFixture::TearDown();
    }
    // The window on the game tab with chest `starStep` full.
    void openFull(std::int64_t starStep, std::int64_t starNum) {
        user().set("starStep", starStep);
        user().set("starNum", starNum);
        open(QuestControl::kGameTab);
    }
    // False when there is no popup or no such node. True means only that the tap landed: during a
    // payout it does so and nothing is requested.
    bool tapChest(const char* name) {
        auto node = chest() ? chest()->getPanel()->getNode(name) : nullptr;
        return node && stage.tap(*node);
    }

    int updateCount = 0;
    app::Subscription updates;
};

TEST_F(QuestChestTest, EachChestShowsItsCoinsAndAsksForTheStepAfterIt) {
    struct Case {
        std::int64_t chest, stars;
        const char* coins;
    } cases[] = {{1, 10, "5,000"}, {2, 30, "15,000"}, {3, 60, "40,000"}, {4, 100, "1,234,567"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chest);
        // Each round reads its request at index 0, so those of the round before must go.
        link->sent.clear();
        openFull(c.chest, c.stars);
        ASSERT_TRUE(chest());
        EXPECT_EQ(textIn(*chest()->getPanel(), "winLabel"), c.coins);
        EXPECT_FALSE(shownIn(*chest()->getPanel(), "closeBtn"));
        ASSERT_TRUE(tapChest("collectBtn"));
        ASSERT_EQ(sent(QuestChestControl::kAction).size(), 1u);
        // The request names the step that follows the chest: chest 1 asks for 2, and chest 4 asks
        // for 5 although there are only four chests.
        EXPECT_EQ(sent(QuestChestControl::kAction)[0]->fields, Value::record({{"starStep", c.chest + 1}}));
        // Takes the top bar down along with the popup and the window, so it has to be opened again
        // for the next chest.
        app::Command::destroyModuleAll();
        frames(1);
        openTopBar();
    }
}

TEST_F(QuestChestTest, ARewardThatStartsANewCycleEmptiesTheBarsBeforeThePopupCloses) {
    openFull(4, 100);
    EXPECT_EQ(bars(), (std::vector<double>{100, 100, 100, 100}));
    ASSERT_TRUE(tapChest("collectBtn"));
    answer(sent(QuestChestControl::kAction)[0],
           Value::record({{"user", Value::record({{"gold", 99999}, {"starStep", 1}})}}));
    // The answer brought only gold and a step of 1; the stars fall from 100 to 0 because the step
    // went back to the first.
    EXPECT_EQ(user().starNum(), 0) << "the merge starts the cycle";
    EXPECT_EQ(bars(), (std::vector<double>{0, 0, 0, 0})) << "at once";
    EXPECT_TRUE(app::Command::isTouchLocked());
    EXPECT_EQ(chest()->getState(), QuestChestControl::State::PayingOut);
    // 1.45 s falls just short of the payout's end and the further 0.1 s just past it, so popup,
    // lock and update are seen on both sides.
    stage.stepSeconds(1.45);
    EXPECT_TRUE(chest());
    EXPECT_EQ(updateCount, 0);
    stage.stepSeconds(0.1);
    EXPECT_FALSE(chest());
    EXPECT_EQ(updateCount, 1);
    EXPECT_FALSE(app::Command::isTouchLocked());
    EXPECT_TRUE(window());
    EXPECT_EQ(bars(), (std::vector<double>{0, 0, 0, 0}));
}

TEST_F(QuestChestTest, ARewardWithinTheCycleLeavesTheBarsAndLooksForNoNextChest) {
    // Chest 1 full, and the stars already fill chest 2 too.
    openFull(1, 30);
    // 30 stars reach both the 10 of chest 1 and the 30 of chest 2.
    EXPECT_EQ(bars(), (std::vector<double>{100, 100, 0, 0}));
    ASSERT_TRUE(tapChest("collectBtn"));
    answer(sent(QuestChestControl::kAction)[0], Value::record({{"user", Value::record({{"starStep", 2}})}}));
    stage.stepSeconds(1.6);
    EXPECT_FALSE(chest());
    EXPECT_EQ(bars(), (std::vector<double>{100, 100, 0, 0}));
    EXPECT_FALSE(app::Command::getModule(QuestChestControl::kModuleName)) << "not before the next payout";
}

TEST_F(QuestChestTest, TheWindowBeneathDoesNotActAndNothingActsDuringThePayout) {
    openFull(1, 10);
    ASSERT_TRUE(chest());
    // The tap counts as landed because the popup above takes it; the window beneath must neither
    // close nor change its tab.
    ASSERT_TRUE(stage.tap(*panel()->getNode("closeBtn")));
    EXPECT_TRUE(window());
    ASSERT_TRUE(stage.tap(*panel()->getNode("dailyBtn")));
    EXPECT_EQ(panel()->getFlag(), QuestControl::kGameTab);
    EXPECT_TRUE(sent(QuestControl::kTaskDaily).empty());

    ASSERT_TRUE(tapChest("collectBtn"));
    answer(sent(QuestChestControl::kAction)[0], Value::record({{"user", Value::record({{"starStep", 2}})}}));
    ASSERT_TRUE(tapChest("collectBtn"));
    EXPECT_EQ(sent(QuestChestControl::kAction).size(), 1u);
    // A second reply event pays nothing more.
    app::Notify::dispatch(QuestChestControl::kReply, Value::record());
    stage.stepSeconds(1.6);
    // Two taps and two reply events have still paid just once.
    EXPECT_EQ(updateCount, 1);
    EXPECT_FALSE(chest());
    // The window is back in reach.
    ASSERT_TRUE(stage.tap(*panel()->getNode("dailyBtn")));
    EXPECT_EQ(panel()->getFlag(), QuestControl::kDailyTab);
}

TEST_F(QuestChestTest, ARefusedRewardKeepsThePopupAndGivesAWayOut) {
    // One star over the threshold of 30 fills chest 2 as well as an exact 30 would.
    openFull(2, 31);
    ASSERT_TRUE(tapChest("collectBtn"));
    fail(sent(QuestChestControl::kAction)[0]);
    ASSERT_TRUE(chest());
    EXPECT_EQ(chest()->getState(), QuestChestControl::State::Open);
    EXPECT_FALSE(app::Command::isTouchLocked());
    // The close button was hidden until now; a refusal brings it out, so that the player is not
    // held in a popup that cannot pay.
    EXPECT_TRUE(shownIn(*chest()->getPanel(), "closeBtn"));
    ASSERT_TRUE(tapChest("collectBtn"));
    ASSERT_EQ(sent(QuestChestControl::kAction).size(), 2u);
    // A lost connection must leave the same way out as a refusal by the server.
    fail(sent(QuestChestControl::kAction)[1], app::NetworkDelegate::kReasonConnection);
    ASSERT_TRUE(tapChest("closeBtn"));
    EXPECT_FALSE(chest());
    // Closing by hand is no payout, so no update goes out.
    EXPECT_EQ(updateCount, 0);
    EXPECT_TRUE(window());
}

TEST_F(QuestChestTest, TwoChestsInTurnEachPayOnceInTheirOwnPopup) {
    // Enough for chest 1 at 10 but two short of chest 2 at 30, so no second chest is due yet.
    openFull(1, 28);
    ASSERT_TRUE(tapChest("collectBtn"));
    answer(sent(QuestChestControl::kAction)[0], Value::record({{"user", Value::record({{"starStep", 2}})}}));
    stage.stepSeconds(1.6);
    EXPECT_FALSE(chest());
    EXPECT_EQ(updateCount, 1);

    // A game quest's stars fill chest 2: its popup comes after the payout.
    ASSERT_TRUE(stage.tap(*gameCells()[1]->getNode("collectBtn")));
    // The stars go from 28 to 30 here, which fills chest 2 while the quest's own payout is still
    // to run.
    answer(sent(QuestControl::kTaskReward)[0], Value::record({{"user", Value::record({{"starNum", 30}})}}));
    stage.stepSeconds(1.6);
    ASSERT_TRUE(chest());
    EXPECT_EQ(chest()->getChest(), 2);
    EXPECT_EQ(updateCount, 2);
    stage.stepSeconds(1);
    ASSERT_TRUE(tapChest("collectBtn"));
    // Index 1, because the request for the first chest is still in the list.
    EXPECT_EQ(sent(QuestChestControl::kAction)[1]->fields.getInt("starStep"), 3);
    answer(sent(QuestChestControl::kAction)[1], Value::record({{"user", Value::record({{"starStep", 3}})}}));
    stage.stepSeconds(1.6);
    EXPECT_FALSE(chest());
    // One update each for the first chest, the quest and the second chest.
    EXPECT_EQ(updateCount, 3);
}

TEST_F(QuestChestTest, ThePayoutRunsOnWithoutTheWindowAndTheLockGoesWithThePopup) {
    openFull(3, 60);
    ASSERT_TRUE(tapChest("collectBtn"));
    // The window goes while the request is still open, so the popup has to finish the payout
    // without it.
    app::Command::destroyModule(QuestControl::kModuleName);
    answer(sent(QuestChestControl::kAction)[0], Value::record({{"user", Value::record({{"starStep", 4}})}}));
    EXPECT_TRUE(app::Command::isTouchLocked());
    stage.stepSeconds(1.6);
    EXPECT_FALSE(chest());
    EXPECT_EQ(updateCount, 1);
    EXPECT_FALSE(app::Command::isTouchLocked());

    // A popup that goes mid-payout (a scene change) lets go of the lock.
    openFull(3, 60);
    ASSERT_TRUE(tapChest("collectBtn"));
    answer(sent(QuestChestControl::kAction)[1], Value::record({{"user", Value::record({{"starStep", 4}})}}));
    EXPECT_TRUE(app::Command::isTouchLocked());
    // No time is stepped after this, so the lock must open as the popup is destroyed, not when the
    // payout would have ended.
    app::Command::destroyModuleAll();
    EXPECT_FALSE(app::Command::isTouchLocked());
}

} // namespace
} // namespace questtest
