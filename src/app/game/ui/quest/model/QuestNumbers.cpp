/*
 * Turns quest records and config rows into the counts, percents, rewards and chest bar steps that
 * the quest views show. Negative amounts are raised to a floor before they are multiplied, so
 * product needs to guard the upper end only. No state is kept between calls: reward and
 * starThresholds read ConfigDataCenter, while chestPass works from its arguments alone and returns
 * a list of steps for the caller to apply in order.
 */
#include "app/game/ui/quest/model/QuestNumbers.h"

#include "app/data/ConfigDataCenter.h"
#include "app/ext/number.h"
#include "app/game/ui/quest/model/QuestRecord.h"
#include "core/Value.h"

#include <algorithm>
#include <limits>

namespace app {

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

} // namespace

std::int64_t QuestNumbers::need(const QuestRecord& record, std::int64_t taskNumber) {
    if (record.needNum && *record.needNum > 0) return *record.needNum;
    return std::max<std::int64_t>(0, taskNumber);
}

std::int64_t QuestNumbers::step(const QuestRecord& record) {
    return std::max<std::int64_t>(0, record.curStep.value_or(0));
}

// Integer division drops the remainder: level 25 gives 2, level 7 gives 0 and is raised to 1, so a
// product with the factor is not wiped out.
std::int64_t QuestNumbers::levelFactor(std::int64_t level) { return std::max<std::int64_t>(1, level / 10); }

std::int64_t QuestNumbers::product(std::int64_t a, std::int64_t b) {
    a = std::max<std::int64_t>(0, a);
    b = std::max<std::int64_t>(0, b);
    // Dividing the limit tests for overflow before it can happen. The check on a keeps 0 out of
    // the division; its product is 0 anyway.
    if (a != 0 && b > kMax / a) return kMax;
    return a * b;
}

int QuestNumbers::percent(std::int64_t part, std::int64_t whole) {
    // Nothing done of nothing needed, percent(0, 0), gives 100 here instead of a division by zero.
    if (whole <= 0) return part >= whole ? 100 : 0;
    if (part <= 0) return 0;
    if (part >= whole) return 100;
    // 0 < part < whole: the quotient lies below 100; the product is worked
    // in 128 bits, so even the largest counts give the exact floor.
    __extension__ using Wide = unsigned __int128;
    const Wide p = static_cast<Wide>(part) * 100 / static_cast<Wide>(whole);
    return static_cast<int>(p);
}

std::int64_t QuestNumbers::reward(const core::Value& taskRow, std::int64_t level) {
    const core::Value levelRow = ConfigDataCenter::getData("user_level", core::Value(level));
    return product(levelRow.getInt("coins1"), taskRow.getInt("task_bonus"));
}

std::string QuestNumbers::rewardText(std::int64_t reward) { return "Get " + number::commaSeperate(reward) + " coins"; }

std::string QuestNumbers::winTotalText(std::int64_t need, std::int64_t level) {
    return "win a total of " + std::to_string(product(need, levelFactor(level))) + " Coins";
}

QuestNumbers::Stars QuestNumbers::starThresholds() {
    Stars stars;
    for (int n = 1; n <= kChests; ++n) {
        const core::Value row = ConfigDataCenter::getData("dict_starbox", core::Value(n));
        // An entry left empty differs from 0 in chestPass: a threshold of 0 is reached at once, an
        // empty one never.
        if (row.isRecord() && row.get("star").isNumber()) {
            stars[static_cast<std::size_t>(n - 1)] = std::max<std::int64_t>(0, row.getInt("star"));
        }
    }
    return stars;
}

QuestNumbers::ChestPass QuestNumbers::chestPass(std::int64_t starStep, std::int64_t starNum, const Stars& stars) {
    ChestPass pass;
    starNum = std::max<std::int64_t>(0, starNum);
    auto star = [&stars](int n) { return stars[static_cast<std::size_t>(n - 1)]; };
    for (int n = 1; n <= kChests; ++n) {
        const auto threshold = star(n);
        if (!threshold || starNum < *threshold) continue;
        if (n == starStep) pass.popup = n;
        pass.sets.push_back({n, 100});
    }
    // A lower chest that the first loop already filled is listed again here, both times with 100.
    for (int n = 1; n <= kChests; ++n) {
        const auto threshold = star(n);
        if (n == starStep && threshold && starNum < *threshold) {
            // With thresholds 10 and 30, chest 2 current and 15 stars, this gives percent(5, 20) =
            // 25. If the chest before has a threshold no lower than this one, whole is 0 or less
            // and part is smaller still, so the bar gets 0.
            const std::int64_t from = n == 1 ? 0 : star(n - 1).value_or(0);
            pass.sets.push_back({n, percent(starNum - from, *threshold - from)});
        } else if (n < starStep && starStep <= kChests) {
            pass.sets.push_back({n, 100});
        }
    }
    return pass;
}

} // namespace app
