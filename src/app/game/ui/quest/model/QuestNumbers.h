#pragma once
// QuestNumbers: the arithmetic of the quest screens, all in whole numbers
// (a percent worked in floating point turns 29 of 100 into 28.999...), and
// none of it able to divide by zero or overflow:
//
//   need     the record's needNum when above 0, else the task's `number`
//            (never below 0)
//   step     the record's curStep, 0 when absent or below 0
//   m        the player's level / 10 rounded down, 1 when that gives 0
//   reward   coins1 of the player's level x the task's task_bonus
//   percent  100 x part / whole rounded down, within 0 to 100; a whole of
//            0 or less counts as reached (100) once the part reaches it
//
// Texts: "Get " + the reward with comma grouping + " coins", and "win a
// total of " + need x m + " Coins" with the product in plain digits.
//
// Star chests. star(n) is the `star` of row n (1 to 4) of dict_starbox, the
// stars at which chest n is full, counted from the start of the cycle.
// chestPass gives the steps of one redraw of the four bars for the chest
// being filled (starStep S) and the stars of the cycle (starNum N):
//   1. for n = 1 to 4: when n is S and N >= star(n), the popup of chest S
//      opens; every chest with N >= star(n) is set to 100;
//   2. for n = 1 to 4: the current chest below its threshold is set to its
//      share of the stars between the chest before it (0 for chest 1, or
//      when that chest has no row) and its own threshold; a chest below
//      the current one is set to 100.
// A chest without a row is never full and never set by step 1; a current
// chest without a row is not set either. With S outside 1 to 4 there is no
// current chest, and no chest lies below it: only the reached bars fill.

#include "core/Value.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct QuestRecord;

class QuestNumbers {
public:
    static constexpr int kChests = 4;
    using Stars = std::array<std::optional<std::int64_t>, kChests>;

    static std::int64_t need(const QuestRecord& record, std::int64_t taskNumber);
    static std::int64_t step(const QuestRecord& record);
    static std::int64_t levelFactor(std::int64_t level);
    // a x b for amounts that are not negative, held at the largest int64.
    static std::int64_t product(std::int64_t a, std::int64_t b);
    static int percent(std::int64_t part, std::int64_t whole);
    // The reward of a task at a level (0 without the level's row).
    static std::int64_t reward(const core::Value& taskRow, std::int64_t level);
    static std::string rewardText(std::int64_t reward);
    static std::string winTotalText(std::int64_t need, std::int64_t level);

    // The `star` column of dict_starbox rows 1 to 4 (negative counts as 0).
    static Stars starThresholds();

    struct ChestSet {
        int chest;    // 1 to 4
        int percent;  // 0 to 100
        bool operator==(const ChestSet&) const = default;
    };
    struct ChestPass {
        std::optional<int> popup;    // the full current chest, to open
        std::vector<ChestSet> sets;  // in the order they are made
    };
    static ChestPass chestPass(std::int64_t starStep, std::int64_t starNum, const Stars& stars);
};

} // namespace app
