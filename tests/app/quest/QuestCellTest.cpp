// The quest cells: texts, groups and progress from a record and its task
// row, as tables of cases (the tasks are the test's own table, see
// QuestFixture; coins1 is 1,400 at level 5 and 4,400 at level 35).

#include "app/quest/QuestFixture.h"

#include "engine/scene/Sprite.h"

namespace questtest {
namespace {

// Checks what a quest cell shows for a given record, level and task row. openWith() rebuilds the
// quest window for each case with only quest 1 of the chosen tab replaced, and the tests then read
// the labels, groups, bars and pictures from the cells in the list. The other quests keep the
// fixture's values, so they serve as fixed neighbours. Daily and game cells read the same kind of
// record but differ in text layout, in the collected state and in the scale of the reward.
class QuestCellTest : public QuestFixture {
protected:
    // Opens the window on `tab` with quest 1 of that tab set to `fields`
    // (keys without the quest's prefix, "" for the task id) at `level`.
    void openWith(int tab, std::int64_t level, const Value& fields) {
        // A window left from the previous case would still show the old record, so it goes first
        // and the new one is built from the changed data.
        app::Command::destroyModule(QuestControl::kModuleName);
        frames(1);
        user().set("level", level);
        Value t = quests();
        const std::string prefix = tab == QuestControl::kDailyTab ? "dailyQuest1" : "gameQuest1";
        // Clears what the fixture gave quest 1, so a key that a case leaves out is really absent.
        // Without this, "need from the task" would still find the fixture's 200.
        for (const char* key : {"", "CurStep", "NeedNum", "State", "MId"}) t.erase(prefix + key);
        for (const auto& [key, value] : fields.entries()) t.set(prefix + key, value);
        user().set("task", t);
        open(tab);
    }
    static std::string picture(const app::BasePanel& cell, const char* name) {
        auto sprite = std::dynamic_pointer_cast<engine::Sprite>(cell.getNode(name));
        return sprite ? sprite->getFileName() : "<none>";
    }
};

TEST_F(QuestCellTest, DailyCellsShowRewardTaskStepAndGroup) {
    struct Case {
        const char* what;
        std::int64_t level;
        Value fields;  // "" is the task id
        // The reward is a multiple of coins1 at the player's level: 3 x 1,400 is 4,200 at level 5,
        // and 3 x 4,400 is 13,200 at level 35.
        const char* win;
        // For coin tasks the need in this text grows with the level: 200 stays 200 at level 5 but
        // reads 600 at level 35.
        const char* desc;
        // Unlike the text above it, the step keeps the unscaled need, 50/200 at both levels. It
        // never runs past the need, so 75 of 50 shows as 50/50.
        const char* step;
        // True only when the step has reached the need and the reward is still to be collected;
        // State 1 brings back the first group with a full bar.
        bool completedGroup;
        // A whole percent, rounded down: 1 of 3 gives 33. A need of 0 counts as done, at 100.
        double bar;
    } cases[] = {
        {"coins, own need", 5, Value::record({{"", 2}, {"CurStep", 50}, {"NeedNum", 200}}), "Get 4,200 coins",
         "win a total of 200 Coins", "50/200", false, 25},
        {"coins at level 35", 35, Value::record({{"", 2}, {"CurStep", 50}, {"NeedNum", 200}}), "Get 13,200 coins",
         "win a total of 600 Coins", "50/200", false, 25},
        {"need from the task", 5, Value::record({{"", 1}, {"CurStep", 10}}), "Get 2,800 coins", "Spin 50 times",
         "10/50", false, 20},
        {"need 0 falls back", 5, Value::record({{"", 1}, {"CurStep", 10}, {"NeedNum", 0}}), "Get 2,800 coins",
         "Spin 50 times", "10/50", false, 20},
        {"step capped", 5, Value::record({{"", 1}, {"CurStep", 75}}), "Get 2,800 coins", "Spin 50 times", "50/50",
         true, 100},
        {"collected", 5, Value::record({{"", 1}, {"CurStep", 50}, {"State", 1}}), "Get 2,800 coins", "Spin 50 times",
         "50/50", false, 100},
        {"no step", 5, Value::record({{"", 3}, {"NeedNum", 20}}), "Get 5,600 coins", "Collect cards", "0/20", false,
         0},
        {"a third", 5, Value::record({{"", 4}, {"CurStep", 1}}), "Get 7,000 coins", "Trigger free spins", "1/3",
         false, 33},
        {"nothing needed", 5, Value::record({{"", 6}}), "Get 1,400 coins", "win a total of 0 Coins", "0/0", true,
         100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openWith(QuestControl::kDailyTab, c.level, c.fields);
        auto cells = dailyCells();
        // Quest 1 is the one under test; quests 2 and 3 come from the fixture and make up the
        // three.
        ASSERT_EQ(cells.size(), 3u);
        const auto& cell = *cells[0];
        EXPECT_EQ(textIn(cell, "winLabel"), c.win);
        EXPECT_EQ(textIn(cell, "descLabel"), c.desc);
        EXPECT_EQ(textIn(cell, "stepLabel"), c.step);
        EXPECT_EQ(shownIn(cell, "progressTimerNode1"), !c.completedGroup);
        EXPECT_EQ(shownIn(cell, "progressTimerNode2"), c.completedGroup);
        ASSERT_TRUE(cell.getBar());
        EXPECT_DOUBLE_EQ(cell.getBar()->getPercentage(), c.bar);
        EXPECT_FALSE(cell.getNode("progressSprite")->isVisible()) << "the bar stands in its place";
    }
}

TEST_F(QuestCellTest, GameCellsLayTheirTextsOutByCommonAndType) {
    struct Case {
        const char* what;
        std::int64_t task;
        const char* taskText;  // null: "taskLabel" hidden
        const char* descText;  // null: "descLabel" hidden
        // The "Collect" label and the card picture appear together, and only for this layout.
        bool card;
    } cases[] = {
        {"2 x coins", 2, "win a total of 60 Coins", nullptr, false},  // need 20, m 3
        {"2 x other", 1, "Spin 50 times", nullptr, false},
        {"2 x cards", 7, "Collect cards", nullptr, false},
        {"3 x cards", 3, nullptr, "20", true},
        {"3 x other", 4, "Trigger free spins", nullptr, false},
        {"other common", 5, "Win coins on this machine", "0", false},  // the layout's own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Level 35 triples a coin task's need, so 20 reads as 60 in the first case, while the card
        // case shows its 20 as it is.
        openWith(QuestControl::kGameTab, 35,
                 Value::record({{"", c.task}, {"CurStep", 1}, {"NeedNum", c.task == 5 ? 4 : 20}, {"MId", 3}}));
        auto cells = gameCells();
        ASSERT_EQ(cells.size(), 2u);
        const auto& cell = *cells[0];
        EXPECT_EQ(shownIn(cell, "taskLabel"), c.taskText != nullptr);
        if (c.taskText) {
            EXPECT_EQ(textIn(cell, "taskLabel"), c.taskText);
        }
        EXPECT_EQ(shownIn(cell, "descLabel"), c.descText != nullptr);
        if (c.descText) {
            EXPECT_EQ(textIn(cell, "descLabel"), c.descText);
        }
        EXPECT_EQ(shownIn(cell, "preDescLabel"), c.card);
        EXPECT_EQ(shownIn(cell, "cardSprite"), c.card);
        if (c.card) {
            EXPECT_EQ(textIn(cell, "preDescLabel"), "Collect");
            EXPECT_EQ(picture(cell, "cardSprite"), "quest/card_gold.png");
        }
        EXPECT_EQ(picture(cell, "machineSprite"), "quest/machine3.png");
    }
    // The stars of the quest, by its star_level.
    EXPECT_EQ(picture(*gameCells()[1], "starSprite"), "quest/quest_xing_3.png");
    // openWith() left quest 2 alone, so its machine is still the fixture's 5.
    EXPECT_EQ(picture(*gameCells()[1], "machineSprite"), "quest/machine5.png");
}

TEST_F(QuestCellTest, GameCellsShowAWholePercentAndNoCollectedState) {
    struct Case {
        Value fields;
        // Also the expected bar value. 29 of 100 is a rounding trap: 0.29 * 100 falls just below
        // 29 in doubles, and cutting that off would show 28%.
        const char* step;
        // State plays no part here: the last case is collected and still shows the completed
        // group, where a daily cell would not.
        bool completedGroup;
    } cases[] = {
        {Value::record({{"", 4}, {"CurStep", 1}}), "33%", false},
        {Value::record({{"", 2}, {"CurStep", 29}, {"NeedNum", 100}}), "29%", false},
        {Value::record({{"", 2}, {"CurStep", 350}, {"NeedNum", 200}}), "100%", true},
        {Value::record({{"", 2}, {"NeedNum", 200}}), "0%", false},
        {Value::record({{"", 1}, {"CurStep", 50}, {"State", 1}}), "100%", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields.dump());
        openWith(QuestControl::kGameTab, 5, c.fields);
        // The vector is a temporary, so the reference holds only while the window's list keeps the
        // cell; do not use it past the next openWith().
        const auto& cell = *gameCells()[0];
        EXPECT_EQ(textIn(cell, "stepLabel"), c.step);
        EXPECT_EQ(shownIn(cell, "progressTimerNode1"), !c.completedGroup);
        EXPECT_EQ(shownIn(cell, "progressTimerNode2"), c.completedGroup);
        ASSERT_TRUE(cell.getProgress());
        // stod stops at the percent sign, so "33%" is compared as 33.
        EXPECT_DOUBLE_EQ(cell.getProgress()->getPercentage(), std::stod(c.step));
    }
}

TEST_F(QuestCellTest, OnlyTheGameCellDrawsItsRewardSmallerFromLevel800) {
    for (const auto& [level, scale] : {std::pair<std::int64_t, double>{799, 1.0}, {800, 0.9}}) {
        SCOPED_TRACE(level);
        openWith(QuestControl::kGameTab, level, Value::record({{"", 2}, {"MId", 3}}));
        EXPECT_DOUBLE_EQ(gameCells()[0]->getNode("winLabel")->getScale(), scale);
        openWith(QuestControl::kDailyTab, level, Value::record({{"", 2}}));
        EXPECT_DOUBLE_EQ(dailyCells()[0]->getNode("winLabel")->getScale(), 1.0);
    }
}

TEST_F(QuestCellTest, AQuestWithoutATaskRowGetsNoCell) {
    // No task has the id 999, so only quests 2 and 3 are left.
    openWith(QuestControl::kDailyTab, 5, Value::record({{"", 999}, {"CurStep", 1}}));
    EXPECT_EQ(dailyCells().size(), 2u);
    // Here the id itself is missing, which must end the same way as an unknown one.
    openWith(QuestControl::kGameTab, 5, Value::record({{"CurStep", 1}}));
    ASSERT_EQ(gameCells().size(), 1u);
    EXPECT_EQ(gameCells()[0]->getIndex(), 2) << "still on its own side";
    // Quest 2 keeps the right half of the list instead of moving into the empty place.
    EXPECT_GT(gameCells()[0]->getPositionX(), panel()->getList()->getContentSize().width / 2);
}

} // namespace
} // namespace questtest
