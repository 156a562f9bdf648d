// The arithmetic of the quest screens: integer percents, the need and step
// fallbacks, and the chest bars of one redraw.

#include "app/game/ui/quest/model/QuestNumbers.h"
#include "app/game/ui/quest/model/QuestRecord.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using app::QuestNumbers;
using app::QuestRecord;
using Set = QuestNumbers::ChestSet;

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

TEST(QuestNumbersTest, PercentsAreWholeClampedAndNeverDivideByZero) {
    struct Case {
        std::int64_t part, whole;
        int percent;
    } cases[] = {
        {1, 3, 33},   {29, 100, 29}, {2, 3, 66},     {200, 200, 100}, {250, 200, 100}, {0, 200, 0},
        {-5, 200, 0}, {0, 0, 100},   {7, 0, 100},    {-1, 0, 0},      {kMax - 1, kMax, 99},
        {kMax / 2, kMax, 49},        {3, kMax, 0},   {kMax, kMax, 100},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QuestNumbers::percent(c.part, c.whole), c.percent) << c.part << " of " << c.whole;
    }
}

TEST(QuestNumbersTest, NeedFallsBackToTheTaskAndStepToZero) {
    QuestRecord r;
    EXPECT_EQ(QuestNumbers::need(r, 50), 50) << "no needNum";
    r.needNum = 0;
    EXPECT_EQ(QuestNumbers::need(r, 50), 50) << "needNum 0";
    r.needNum = -3;
    EXPECT_EQ(QuestNumbers::need(r, 50), 50);
    r.needNum = 200;
    EXPECT_EQ(QuestNumbers::need(r, 50), 200);
    EXPECT_EQ(QuestNumbers::need(QuestRecord{}, -4), 0);

    EXPECT_EQ(QuestNumbers::step(QuestRecord{}), 0) << "no curStep";
    r.curStep = -2;
    EXPECT_EQ(QuestNumbers::step(r), 0);
    r.curStep = 17;
    EXPECT_EQ(QuestNumbers::step(r), 17);

    for (const auto& [level, m] : {std::pair<std::int64_t, std::int64_t>{0, 1}, {5, 1}, {19, 1}, {20, 2}, {35, 3}}) {
        EXPECT_EQ(QuestNumbers::levelFactor(level), m) << level;
    }
    EXPECT_EQ(QuestNumbers::winTotalText(200, 35), "win a total of 600 Coins");
    EXPECT_EQ(QuestNumbers::winTotalText(200, 5), "win a total of 200 Coins");
    EXPECT_EQ(QuestNumbers::rewardText(1234567), "Get 1,234,567 coins");
    EXPECT_EQ(QuestNumbers::product(kMax / 2, 3), kMax) << "held, not wrapped";
    EXPECT_EQ(QuestNumbers::product(4400, 3), 13200);
}

TEST(QuestNumbersTest, ChestBarsOfTheWorkedExampleAndAFullChest) {
    const QuestNumbers::Stars stars{10, 30, 60, 100};
    // Chest 2 being filled with 20 stars: chest 1 full, chest 2 half way;
    // chests 3 and 4 are left as they are.
    auto pass = QuestNumbers::chestPass(2, 20, stars);
    EXPECT_FALSE(pass.popup);
    EXPECT_EQ(pass.sets, (std::vector<Set>{{1, 100}, {1, 100}, {2, 50}}));

    pass = QuestNumbers::chestPass(1, 7, stars);
    EXPECT_EQ(pass.sets, (std::vector<Set>{{1, 70}}));

    // The current chest reached: its popup, and the bars it has filled.
    pass = QuestNumbers::chestPass(2, 35, stars);
    EXPECT_EQ(pass.popup, 2);
    EXPECT_EQ(pass.sets, (std::vector<Set>{{1, 100}, {2, 100}, {1, 100}}));

    pass = QuestNumbers::chestPass(4, 65, stars);
    EXPECT_FALSE(pass.popup);
    EXPECT_EQ(pass.sets, (std::vector<Set>{{1, 100}, {2, 100}, {3, 100}, {1, 100}, {2, 100}, {3, 100}, {4, 12}}));
}

TEST(QuestNumbersTest, ChestBarsWithoutACurrentChestOrWithZeroSpans) {
    const QuestNumbers::Stars stars{10, 30, 60, 100};
    // starStep outside 1 to 4: only the reached bars, no popup.
    for (std::int64_t step : {0, 5, -1}) {
        auto pass = QuestNumbers::chestPass(step, 40, stars);
        EXPECT_FALSE(pass.popup) << step;
        EXPECT_EQ(pass.sets, (std::vector<Set>{{1, 100}, {2, 100}})) << step;
    }
    // Two chests at the same threshold: nothing divides by the empty span.
    const QuestNumbers::Stars flat{10, 10, 60, 100};
    EXPECT_EQ(QuestNumbers::chestPass(2, 5, flat).sets, (std::vector<Set>{{1, 100}, {2, 0}}));
    EXPECT_EQ(QuestNumbers::chestPass(2, 10, flat).popup, 2);
    // A first chest of no stars is full from the start.
    const QuestNumbers::Stars fromZero{0, 30, 60, 100};
    EXPECT_EQ(QuestNumbers::chestPass(1, 0, fromZero).popup, 1);
    // A threshold below the one before it: the share is 0, not negative.
    const QuestNumbers::Stars falling{40, 30, 60, 100};
    EXPECT_EQ(QuestNumbers::chestPass(2, 20, falling).sets, (std::vector<Set>{{1, 100}, {2, 0}}));
    // A chest without its row is never full and never drawn.
    const QuestNumbers::Stars gap{10, std::nullopt, 60, 100};
    auto pass = QuestNumbers::chestPass(2, 40, gap);
    EXPECT_FALSE(pass.popup);
    EXPECT_EQ(pass.sets, (std::vector<Set>{{1, 100}, {1, 100}}));
    // The chest before a current one without its row counts from 0.
    EXPECT_EQ(QuestNumbers::chestPass(3, 40, gap).sets, (std::vector<Set>{{1, 100}, {1, 100}, {2, 100}, {3, 66}}));
    // A negative count of stars counts as none.
    EXPECT_EQ(QuestNumbers::chestPass(1, -8, stars).sets, (std::vector<Set>{{1, 0}}));
}

} // namespace
