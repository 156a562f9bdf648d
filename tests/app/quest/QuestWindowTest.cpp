// The quest window: its tabs and the daily expiry request, the collect
// payout and its order, the chest bars and the chest popup they open, and
// where the window and the popups of its payout stand.

#include "app/quest/QuestFixture.h"

#include "app/base/UITag.h"
#include "app/game/component/CoinsAnimationNode.h"
#include "app/game/ui/levelup/control/LevelupControl.h"
#include "engine/testing/Stage.h"

#include <algorithm>
#include <set>

namespace questtest {
namespace {

// Adds two records to the quest fixture that a test can read after the event: how many user-info
// updates were dispatched, and which coin nodes have flown. Coins are noted only while time is
// stepped through run, so a test that counts them has to use it instead of stepping frames
// directly.
class QuestWindowTest : public QuestFixture {
protected:
    void SetUp() override {
        QuestFixture::SetUp();
        updates = app::Notify::subscribe(app::EventNames::Notify_UserInfo_Update,
                                         [this](const std::string&, const Value&) { ++updateCount; });
    }
    void TearDown() override {
        updates.reset();
        QuestFixture::TearDown();
    }
    // Steps frames, keeping every flying coin seen.
    void run(double s) {
        // One frame at a time, because a coin that came and went within the span would be missed
        // by a single look at its end.
        for (int i = stage.framesFor(s); i > 0; --i) {
            frames(1);
            for (const auto& child : scene->getChildren()) {
                if (auto coin = std::dynamic_pointer_cast<app::CoinsAnimationNode>(child)) coins.insert(coin);
            }
        }
    }
    void setExpiry(const Value& expiry) {
        Value t = task();
        if (expiry.isAbsent()) {
            t.erase("dailyExpireTime");
        } else {
            t.set("dailyExpireTime", expiry);
        }
    }
    bool collect(const app::BasePanel& cell) {
        // A true result says that the tap was made, not that a quest was collected: in the payout
        // test stage.tap is also true for gameBtn and closeBtn while nothing acts on them.
        auto btn = cell.getNode("collectBtn");
        return btn && stage.tap(*btn);
    }
    static Value freshDaily(const Value& expiry) {
        // Slot 1 holds task 4 where the player record holds task 2, so a test can tell which of
        // the two a list was built from. Slot 2 has no need number of its own, and an absent
        // expiry is left out of the reply, which the window then takes as expired.
        Value r = Value::record({{"dailyQuest1", 4}, {"dailyQuest1CurStep", 1}, {"dailyQuest1NeedNum", 3},
                                 {"dailyQuest2", 1}, {"dailyQuest2CurStep", 0},
                                 {"dailyQuest3", 2}, {"dailyQuest3CurStep", 0}, {"dailyQuest3NeedNum", 200},
                                 {"dailyQuest3State", 0}});
        if (!expiry.isAbsent()) r.set("dailyExpireTime", expiry);
        return r;
    }

    int updateCount = 0;
    app::Subscription updates;
    // Shared ownership keeps a landed coin's memory from being reused, so a later coin cannot get
    // the same address and pass for one already seen.
    std::set<std::shared_ptr<app::CoinsAnimationNode>> coins;
};

// Quests are current only while their expiry lies after kNow: kNow + 1 asks for nothing, kNow
// itself already asks. An expiry that is absent or not a number counts as expired too.
TEST_F(QuestWindowTest, TheDailyTabAsksForNewQuestsOnlyOnceTheyHaveExpired) {
    struct Case {
        Value expiry;
        bool asks;
    } cases[] = {{kNow + 1, false}, {kNow, true}, {kNow - 3600, true}, {Value(), true}, {"soon", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expiry.dump());
        link->sent.clear();
        user().set("task", quests());
        setExpiry(c.expiry);
        open(QuestControl::kDailyTab);
        EXPECT_TRUE(shownIn(*panel(), "dailyQuest"));
        EXPECT_FALSE(shownIn(*panel(), "gameQuest"));
        ASSERT_EQ(sent(QuestControl::kTaskDaily).size(), c.asks ? 1u : 0u);
        // Expired: nothing to show until the new quests come.
        EXPECT_EQ(dailyCells().size(), c.asks ? 0u : 3u);
        if (c.asks) {
            EXPECT_TRUE(testsupport::waitingLockOpen());
            answer(sent(QuestControl::kTaskDaily)[0], {}, freshDaily(kNow + 86400));
            frames(1);
            ASSERT_EQ(dailyCells().size(), 3u);
            // The reply's own fields, not the player record's.
            EXPECT_EQ(window()->getDailyQuestList()[0].taskId, 4);
            EXPECT_EQ(textIn(*dailyCells()[0], "stepLabel"), "1/3");
            EXPECT_EQ(task().getInt("dailyQuest1"), 2) << "the record changes only through changes";
        }
        // An opening is refused while the window is up, so the window has to go before the next
        // case. This closes the other modules too, which is why the top bar is opened again.
        app::Command::destroyModuleAll();
        frames(1);
        openTopBar();
    }
}

TEST_F(QuestWindowTest, TheGameTabNeverAsksAndTheDailyTabAsksEachTimeItIsPressed) {
    setExpiry(kNow - 1);
    open(QuestControl::kGameTab);
    EXPECT_TRUE(shownIn(*panel(), "gameQuest"));
    EXPECT_FALSE(shownIn(*panel(), "dailyQuest"));
    EXPECT_TRUE(sent(QuestControl::kTaskDaily).empty());
    // One item holding both game cells side by side, centred on its height.
    ASSERT_EQ(panel()->getList()->getItems().size(), 1u);
    auto cells = gameCells();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_LT(engine::Stage::worldCentre(*cells[0]).x, engine::Stage::worldCentre(*cells[1]).x);
    EXPECT_DOUBLE_EQ(cells[0]->getPositionY(), panel()->getList()->getItems()[0]->getContentSize().height / 2);
    EXPECT_DOUBLE_EQ(cells[0]->getPositionY(), cells[1]->getPositionY());

    ASSERT_TRUE(stage.tap("dailyBtn"));
    EXPECT_EQ(panel()->getFlag(), QuestControl::kDailyTab);
    ASSERT_EQ(sent(QuestControl::kTaskDaily).size(), 1u);
    // The reply still expired fills the list all the same; the next press asks again.
    answer(sent(QuestControl::kTaskDaily)[0], {}, freshDaily(Value()));
    frames(1);
    EXPECT_EQ(dailyCells().size(), 3u);
    ASSERT_TRUE(stage.tap("gameBtn"));
    EXPECT_EQ(gameCells().size(), 2u);
    EXPECT_EQ(sent(QuestControl::kTaskDaily).size(), 1u);
    ASSERT_TRUE(stage.tap("dailyBtn"));
    ASSERT_EQ(sent(QuestControl::kTaskDaily).size(), 2u);

    // An error reply changes nothing; pressing again asks again.
    fail(sent(QuestControl::kTaskDaily)[1]);
    // The failed request is over, so this reply belongs to no request and has to be ignored. It
    // carries task 4 like the first reply, so the list looks the same either way; the proof is the
    // third request below, which would not go out if the expiry of kNow + 60 had been taken.
    app::Notify::dispatch(QuestControl::kTaskDailyReply, freshDaily(kNow + 60));  // nobody's reply
    EXPECT_EQ(window()->getDailyQuestList()[0].taskId, 4);
    ASSERT_TRUE(stage.tap("dailyBtn"));
    ASSERT_EQ(sent(QuestControl::kTaskDaily).size(), 3u);
    answer(sent(QuestControl::kTaskDaily)[2], {}, freshDaily(kNow + 60));
    ASSERT_TRUE(stage.tap("dailyBtn"));
    EXPECT_EQ(sent(QuestControl::kTaskDaily).size(), 3u) << "current now";

    // A second opening while the window is up does nothing.
    EXPECT_FALSE(app::Command::createModule(QuestControl::kModuleName, 2));
    EXPECT_EQ(panel()->getFlag(), QuestControl::kDailyTab);
}

// Follows one collect from the tap to the rebuilt list: the request goes out, the reply is merged
// and the touch lock taken, the coins fly, and only at the end is the update dispatched, followed
// by the release of the lock and the new list. The stars go from 2 to 4, below the 10 of the first
// chest, so no popup joins in.
TEST_F(QuestWindowTest, CollectingADailyQuestPaysOutInOrderAndMarksItCollected) {
    user().set("starStep", 1);
    user().set("starNum", 2);
    open(QuestControl::kDailyTab);
    // Held weakly: the list's rebuild is what ends the old cell.
    std::weak_ptr<app::QuestDailyCellLayer> before = dailyCells().at(1);
    EXPECT_FALSE(shownIn(*before.lock(), "progressTimerNode1"));
    ASSERT_TRUE(shownIn(*before.lock(), "progressTimerNode2"));
    ASSERT_TRUE(collect(*before.lock()));
    ASSERT_EQ(sent(QuestControl::kTaskReward).size(), 1u);
    EXPECT_EQ(sent(QuestControl::kTaskReward)[0]->fields, Value::record({{"taskId", 1}}));
    EXPECT_EQ(window()->getState(), QuestControl::State::WaitingReward);

    // Each wave starts 30 above the pressed button.
    engine::Vec2 start = before.lock()->getNode("collectBtn")->getWorldPosition();
    start.y += 30;
    // Declared ahead of the probe, since locals are destroyed in reverse order and the lambda
    // writes to both by reference.
    bool lockAtUpdate = false;
    std::size_t itemsAtUpdate = 0;
    auto probe = app::Notify::subscribe(app::EventNames::Notify_UserInfo_Update, [&](const std::string&, const Value&) {
        lockAtUpdate = app::Command::isTouchLocked();
        itemsAtUpdate = dailyCells().size();
        EXPECT_EQ(dailyCells()[1], before.lock()) << "the list is rebuilt after the update";
    });
    sounds->clear();
    answer(sent(QuestControl::kTaskReward)[0], Value::record({{"user", Value::record({{"gold", 3000}, {"starNum", 4}})}}));
    EXPECT_TRUE(app::Command::isTouchLocked());
    EXPECT_EQ(window()->getState(), QuestControl::State::PayingOut);
    EXPECT_EQ(updateCount, 0) << "no update of its own from the merge";
    const auto played = sounds->effectIds();
    EXPECT_EQ(std::count(played.begin(), played.end(), 888206), 1);
    run(0);
    std::size_t atStart = 0;
    for (const auto& child : scene->getChildren()) {
        if (std::dynamic_pointer_cast<app::CoinsAnimationNode>(child)) {
            ++atStart;
            EXPECT_NEAR(child->getPositionX(), start.x, 0.01);
            EXPECT_NEAR(child->getPositionY(), start.y, 0.01);
        }
    }
    EXPECT_EQ(atStart, 2u) << "the first wave";

    // Nothing acts during the payout (four frames of taps).
    ASSERT_TRUE(stage.tap("gameBtn"));
    EXPECT_EQ(panel()->getFlag(), QuestControl::kDailyTab);
    ASSERT_TRUE(stage.tap(*panel()->getNode("closeBtn")));
    ASSERT_TRUE(window());
    // Together with the four frames of taps this stops just short of the end, and the next 0.1 s
    // crosses it, which pins the payout's length to about a tenth of a second.
    run(1.35);
    EXPECT_EQ(updateCount, 0);
    EXPECT_TRUE(app::Command::isTouchLocked());
    run(0.1);
    EXPECT_EQ(updateCount, 1);
    EXPECT_TRUE(lockAtUpdate) << "the update comes first, then the lock goes";
    EXPECT_EQ(itemsAtUpdate, 3u);
    EXPECT_FALSE(app::Command::isTouchLocked());
    EXPECT_EQ(window()->getState(), QuestControl::State::Open);
    EXPECT_EQ(coins.size(), 12u) << "six waves of two, the last from the button before the rebuild";

    // Collected, though the player record has no State for it yet.
    EXPECT_FALSE(task().has("dailyQuest2State") && task().getInt("dailyQuest2State") == 1);
    EXPECT_EQ(window()->getDailyQuestList()[1].state, 1);
    auto after = dailyCells();
    ASSERT_EQ(after.size(), 3u);
    EXPECT_TRUE(before.expired());
    EXPECT_TRUE(shownIn(*after[1], "progressTimerNode1"));
    EXPECT_FALSE(shownIn(*after[1], "progressTimerNode2"));
    EXPECT_DOUBLE_EQ(after[1]->getBar()->getPercentage(), 100);

    // The bars fill again from 0: 4 of chest 1's 10 stars.
    EXPECT_LT(bars()[0], 40);
    run(0.5);
    EXPECT_DOUBLE_EQ(bars()[0], 40);
    EXPECT_FALSE(chest());
}

// Here the reply itself replaces the quest: slot 2 goes from task 3 to task 1 with a need of 50,
// and the cells built after the payout must show the merged record.
TEST_F(QuestWindowTest, AGameQuestCollectedShowsTheQuestsThePlayerNowHas) {
    open(QuestControl::kGameTab);
    auto cells = gameCells();
    ASSERT_EQ(cells.size(), 2u);
    ASSERT_TRUE(collect(*cells[1]));
    ASSERT_EQ(sent(QuestControl::kTaskReward).size(), 1u);
    EXPECT_EQ(sent(QuestControl::kTaskReward)[0]->fields.getInt("taskId"), 3);
    answer(sent(QuestControl::kTaskReward)[0],
           Value::record({{"task", Value::record({{"gameQuest2", 1}, {"gameQuest2NeedNum", 50}, {"gameQuest2MId", 2}})}}));
    run(1.5);
    cells = gameCells();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(textIn(*cells[1], "taskLabel"), "Spin 50 times");
    EXPECT_EQ(textIn(*cells[1], "stepLabel"), "0%") << "the merge gave the new quest no progress";
    EXPECT_EQ(panel()->getFlag(), QuestControl::kGameTab);
}

TEST_F(QuestWindowTest, AFailedCollectChangesNothingAndCanBeTriedAgain) {
    open(QuestControl::kDailyTab);
    ASSERT_TRUE(collect(*dailyCells()[1]));
    fail(sent(QuestControl::kTaskReward)[0]);
    EXPECT_EQ(window()->getState(), QuestControl::State::Open);
    EXPECT_FALSE(app::Command::isTouchLocked());
    // With no request waiting, a reply must not start a payout; if it did, the state would be
    // PayingOut and the touch lock would be on.
    app::Notify::dispatch(QuestControl::kTaskRewardReply, Value::record());  // nobody's reply
    EXPECT_EQ(window()->getState(), QuestControl::State::Open);
    EXPECT_FALSE(app::Command::isTouchLocked());
    ASSERT_TRUE(collect(*dailyCells()[1]));
    EXPECT_EQ(sent(QuestControl::kTaskReward).size(), 2u);
    // A lost connection gives the button back too.
    fail(sent(QuestControl::kTaskReward)[1], app::NetworkDelegate::kReasonConnection);
    EXPECT_EQ(window()->getState(), QuestControl::State::Open);
}

// Between two thresholds a bar shows the share of its own span: chest 2 runs from 10 to 30, so 20
// stars give (20 - 10) / (30 - 10) = 50 percent. With 30 stars the chest is reached, and its popup
// opens inside createModule, before a frame has passed.
TEST_F(QuestWindowTest, OpeningDrawsTheBarsAtOnceAndAFullChestOpensItsPopup) {
    // Thresholds 10, 30, 60, 100; chest 2 with 20 stars.
    user().set("starStep", 2);
    user().set("starNum", 20);
    open(QuestControl::kGameTab);
    EXPECT_EQ(bars(), (std::vector<double>{100, 50, 0, 0}));
    EXPECT_FALSE(chest());
    app::Command::destroyModule(QuestControl::kModuleName);
    frames(1);

    user().set("starNum", 30);
    app::Command::createModule(QuestControl::kModuleName, 1);
    ASSERT_TRUE(chest()) << "at once";
    EXPECT_EQ(chest()->getChest(), 2);
    frames(1);
    EXPECT_EQ(bars(), (std::vector<double>{100, 100, 0, 0}));
}

TEST_F(QuestWindowTest, APayoutThatFillsTheChestOpensItsPopupAfterTheRebuild) {
    user().set("starStep", 1);
    user().set("starNum", 8);
    open(QuestControl::kDailyTab);
    EXPECT_EQ(bars(), (std::vector<double>{80, 0, 0, 0}));
    // Kept by shared pointers, unlike the weak one in the collect test: while the old cell lives,
    // a new cell cannot have its address, so the comparison in the probe really tells a rebuilt
    // list from the old one.
    auto before = dailyCells();
    ASSERT_TRUE(collect(*before[1]));
    bool rebuiltFirst = false;
    auto probe = app::Notify::subscribe(app::EventNames::MsgEvent_EnterModule, [&](const std::string&, const Value& d) {
        if (d.getString("moduleName") == QuestChestControl::kModuleName) rebuiltFirst = dailyCells()[1] != before[1];
    });
    answer(sent(QuestControl::kTaskReward)[0], Value::record({{"user", Value::record({{"starNum", 12}})}}));
    run(1.5);
    ASSERT_TRUE(chest());
    EXPECT_EQ(chest()->getChest(), 1);
    EXPECT_TRUE(rebuiltFirst);
    // From 0, not from where it stood; the bars after the full chest wait
    // for the next cycle step.
    EXPECT_LT(bars()[0], 80);
    run(0.5);
    // Chest 2 stays at 0 though 12 stars are already 2 into its span of 20, which would be 10
    // percent: starStep is still 1, so chest 1 is the current one.
    EXPECT_EQ(bars(), (std::vector<double>{100, 0, 0, 0}));
}

TEST_F(QuestWindowTest, TheWindowCoversTheBarsAndThePopupsOfItsPayoutCoverTheWindow) {
    app::ModuleRegistry::add<app::LevelupControl>();
    open(QuestControl::kDailyTab);
    auto windowLayer = window()->getPanelLayer();
    auto barLayer = app::Command::getModule("TopBarControl")->getPanelLayer();
    ASSERT_TRUE(windowLayer && barLayer);
    auto& modules = *windowLayer->getParent();
    EXPECT_EQ(modules.getTag(), app::UITag::Common::uiTag);
    auto order = [&modules](const engine::Node::Ptr& layer) {
        const auto& children = modules.getChildren();
        return std::find(children.begin(), children.end(), layer) - children.begin();
    };
    EXPECT_LT(order(barLayer), order(windowLayer));

    // The reward raises the level: the level-up popup opens during the payout.
    ASSERT_TRUE(collect(*dailyCells()[1]));
    // Level and experience are set straight in the player record, so the reply needs no changes of
    // its own and the payout finds the level already raised.
    user().set("level", 6);
    user().set("exp", expOf(6));
    answer(sent(QuestControl::kTaskReward)[0]);
    run(1.5);
    auto levelup = app::Command::getModule(app::LevelupControl::kModuleName);
    ASSERT_TRUE(levelup);
    ASSERT_TRUE(levelup->getPanelLayer());
    EXPECT_LT(order(windowLayer), order(levelup->getPanelLayer())) << "above the window";
    // Its frame takes the taps meant for the window.
    run(1);
    // The tap is made where the close button stands, but the popup lies over it, so neither module
    // closes.
    ASSERT_TRUE(stage.tap(*panel()->getNode("closeBtn")));
    EXPECT_TRUE(window());
    EXPECT_TRUE(app::Command::getModule(app::LevelupControl::kModuleName));
}

TEST_F(QuestWindowTest, ClosingEndsTheWindowAndItsPayout) {
    open(QuestControl::kDailyTab);
    ASSERT_TRUE(stage.tap("closeBtn"));
    EXPECT_FALSE(window());
    frames(1);
    EXPECT_FALSE(stage.find("QuestPanel"));

    // Gone in the middle of a payout: the lock goes with it.
    open(QuestControl::kDailyTab);
    ASSERT_TRUE(collect(*dailyCells()[1]));
    answer(sent(QuestControl::kTaskReward).back());
    EXPECT_TRUE(app::Command::isTouchLocked());
    // Destroying the module in the middle of a payout must release the touch lock, or taps would
    // stay blocked with no window left to free them, and must cancel the pending end of the
    // payout.
    app::Command::destroyModule(QuestControl::kModuleName);
    EXPECT_FALSE(app::Command::isTouchLocked());
    // Longer than the payout of about 1.5 s, so a leftover end step would have run by now and
    // raised the count.
    run(2);
    EXPECT_EQ(updateCount, 0);
}

} // namespace
} // namespace questtest
