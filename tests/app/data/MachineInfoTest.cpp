/*
 * Checks what entering a machine sets up: its options and reel strips, the range of bets open to
 * the player, and the bet restored from an earlier total. A bet is an id whose bet_max in dict_bet
 * is the stake per line, so a total is bet_max times the machine's lines. Entry reads the level
 * from UserInfo, which must therefore be set before fillData. Most tests use the fixture tables,
 * whose line counts can differ from the sample tables.
 */
#include "DataTestSupport.h"

using core::Value;

namespace {

class MachineInfoTest : public datatest::DataTest {
protected:
    app::MachineInfo& machine() { return *center().MachineInfo; }

    // Sets the level before filling, as the bet range is computed during entry. totalBet is left
    // out of the payload when absent, which is a different case from a bet of 0.
    void enter(long long machineId, long long level, Value totalBet = Value()) {
        center().UserInfo->set("level", level);
        Value payload = Value::record({{"machineID", machineId}});
        if (!totalBet.isAbsent()) {
            payload.set("totalBet", totalBet);
        }
        ASSERT_TRUE(machine().fillData(payload));
    }
};

TEST_F(MachineInfoTest, EntryFillsOptionsAndStripsFromTheMachineRow) {
    // Taken before entry and read after it, so the checks below also prove that the options are
    // filled in place and that holders of the record see the new machine.
    Value options = machine().getOptions();
    machine().setup("float_wild", "games/pack/symbols.plist");
    enter(3, 1);
    EXPECT_TRUE(machine().getOptions().sameAs(options)) << "the model keeps its own record";
    // The record keeps just the entry payload; columns of the machine row go to the options
    // instead.
    EXPECT_EQ(machine().getData(), Value::record({{"machineID", 3}}));
    EXPECT_EQ(options.getInt("size"), 4);
    EXPECT_EQ(machine().getRows(), 4);
    EXPECT_EQ(options.getInt("type"), 1);
    EXPECT_EQ(options.getInt("line"), 25);
    EXPECT_EQ(options.get("wild_id"), datatest::ints({10, 11}));
    EXPECT_EQ(options.get("scatter_id"), datatest::ints({12}));
    EXPECT_EQ(options.get("bonus_id"), datatest::ints({13}));
    EXPECT_EQ(options.get("jackpot_id"), datatest::ints({14}));
    EXPECT_DOUBLE_EQ(options.getDouble("speed_normal"), 18.5);
    EXPECT_EQ(options.getInt("speed_faster"), 36);
    EXPECT_EQ(options.getInt("music"), 3);
    EXPECT_EQ(options.getString("symbols_plist"), "games/pack/symbols.plist");
    EXPECT_EQ(options.getInt("width"), 147);
    EXPECT_EQ(machine().reels, (std::vector<std::int64_t>{6, 7, 8, 9, 10}));
    EXPECT_EQ(machine().getCols(), 5u);
    EXPECT_EQ(machine().getReelStrip(1).size(), 8u);
    // Strips are numbered from 1, so with five columns the sixth is absent.
    EXPECT_TRUE(machine().getReelStrip(6).isAbsent());

    enter(1, 1);
    // The handle taken at the start now shows machine 1, so entering again overwrites line and
    // size.
    EXPECT_EQ(options.getInt("line"), 20);
    EXPECT_EQ(options.getInt("size"), 3);
}

TEST_F(MachineInfoTest, ShippedMachinesPlayTheirLineCounts) {
    useTables(datatest::kSampleTables);
    struct Case { long long machine; long long lines; long long rows; };
    // Machine 3 has 40 lines here but 25 in the fixture tables, so totals worked out in the other
    // tests do not carry over.
    for (Case c : {Case{1, 20, 3}, Case{3, 40, 4}, Case{4, 25, 3}}) {
        enter(c.machine, 1);
        EXPECT_EQ(machine().getOptions().getInt("line"), c.lines) << c.machine;
        EXPECT_EQ(machine().getRows(), c.rows) << c.machine;
    }
}

TEST_F(MachineInfoTest, BetRangeFollowsTheMachineAndTheLevel) {
    struct Case { long long machine; long long level; long long min; long long max; };
    const Case cases[] = {
        {1, 1, 1, 3},    // no bounds of its own: bet 1 up to the level's bet
        {1, 2, 1, 7},
        {1, 3, 1, 12},
        {2, 2, 10, 10},  // min 10 above the level's 7: a single bet
        {2, 3, 10, 12},
        {3, 1, 2, 4},    // its own bounds, whatever the level
        {3, 3, 2, 4},
        {1, 9, 1, 1},    // a level without a row: logged, the lowest bet only
    };
    for (const Case& c : cases) {
        enter(c.machine, c.level);
        EXPECT_EQ(machine().min_bet, c.min) << c.machine << "/" << c.level;
        EXPECT_EQ(machine().max_bet, c.max) << c.machine << "/" << c.level;
    }
    EXPECT_TRUE(loggedError("no user_level row for level 9"));
}

TEST_F(MachineInfoTest, ARangeLinesAndThePromotedMachineAreKnownWithoutEnteringIt) {
    // The range entry computes, for a machine not entered; the model is untouched.
    const auto range = app::MachineInfo::betRangeFor(2, 3);
    EXPECT_EQ(range.min_bet, 10);
    EXPECT_EQ(range.max_bet, 12);
    EXPECT_EQ(machine().max_bet, 0);
    EXPECT_EQ(app::MachineInfo::linesOf(3), 25);
    // An unknown machine falls back to 20 lines, the same default used when the used_lines column
    // is missing.
    EXPECT_EQ(app::MachineInfo::linesOf(99), 20);  // no row
    // The first of rows 1 to 6 marked recommended, else machine 6.
    EXPECT_EQ(app::MachineInfo::promotedMachineID(), 3);
    useTables(datatest::kSampleTables);
    EXPECT_EQ(app::MachineInfo::promotedMachineID(), 6);
}

TEST_F(MachineInfoTest, TotalBetRestoresTheFirstListedRowAndStaysInRange) {
    // The total is divided by the 20 lines of machine 1 and floored to find a bet_max: 519.9 / 20
    // is 25.995, so 25, which is bet 6. 777 / 20 gives 38, which no row has. 20000 / 20 gives
    // 1000, which is bet 12, cut to 3 at level 1. Clamping comes last, so it also applies to a bet
    // that was merely kept.
    struct Case { const char* what; long long level; Value totalBet; long long before; long long expected; };
    const Case cases[] = {
        {"500 over 20 lines: bet_max 25, first listed", 3, 500, 1, 6},
        {"510 floors to 25", 3, 510, 1, 6},
        {"a double floors too", 3, 519.9, 1, 6},
        {"0 is a bet: no row, the bet stays", 3, 0, 4, 4},
        {"no row matches: the bet stays", 3, 777, 8, 8},
        {"absent: the lowest bet", 3, Value(), 8, 1},
        {"above the unlocked range: clamped", 1, 20000, 1, 3},
        {"carried over above the range: clamped", 1, 777, 11, 3},
    };
    for (const Case& c : cases) {
        // Set before entry, since the cases without a matching row depend on the bet carried over
        // from the previous machine.
        machine().cur_bet = c.before;
        enter(1, c.level, c.totalBet);
        EXPECT_EQ(machine().cur_bet, c.expected) << c.what;
    }
}

TEST_F(MachineInfoTest, StepsWrapAtTheBoundsOfTheRange) {
    enter(3, 1);  // range 2..4, 25 lines
    struct Step { char op; long long cur; long long total; };
    // The steps build on each other, each starting from the bet the previous one left. With 25
    // lines, bets 2, 3 and 4 have a bet_max of 2, 5 and 10, giving totals of 50, 125 and 250.
    const Step steps[] = {
        {'-', 4, 10 * 25},  // down from min wraps to max
        {'+', 2, 2 * 25},   // up from max wraps to min
        {'+', 3, 5 * 25},
        {'m', 4, 10 * 25},
        {'m', 4, 10 * 25},  // max at max stays
        {'-', 3, 5 * 25},
    };
    machine().cur_bet = 2;
    for (const Step& s : steps) {
        std::int64_t total = s.op == '-' ? machine().getPreBetGold()
                           : s.op == '+' ? machine().getNextBetGold()
                                         : machine().getMaxBetGold();
        EXPECT_EQ(machine().cur_bet, s.cur) << s.op;
        EXPECT_EQ(total, s.total) << s.op;
        // Asking for the current total a second time must agree with the step's return value and
        // not move the bet.
        EXPECT_EQ(machine().getCurBetGold(), s.total);
    }

    EXPECT_EQ(machine().getBetGold(12), 1000 * 25);
    EXPECT_EQ(machine().cur_bet, 3) << "getBetGold never moves the cursor";
}

TEST_F(MachineInfoTest, ASingleBetRangeAnswersEveryStepAlike) {
    // The machine's minimum 10 lies above the level's bet 7, so the range closes to one bet, with
    // a total of 300 times 20 lines. Wrapping then lands on the same bet in both directions.
    enter(2, 2);  // 10..10
    std::int64_t total = machine().getCurBetGold();
    EXPECT_EQ(total, 300 * 20);
    EXPECT_EQ(machine().getPreBetGold(), total);
    EXPECT_EQ(machine().getNextBetGold(), total);
    EXPECT_EQ(machine().getMaxBetGold(), total);
}

TEST_F(MachineInfoTest, LevelUpWidensTheRangeAndKeepsTheBet) {
    enter(1, 1, 100);  // bet_max 5: bet 3, the top of 1..3
    ASSERT_EQ(machine().cur_bet, 3);
    center().UserInfo->set("level", 3);
    // Recomputes the range for the new level without entering the machine again. The maximum moves
    // from 3 to 12, but the bet stays at 3 and its total at 5 times 20 lines.
    machine().initBetRangeByLevel();
    EXPECT_EQ(machine().max_bet, 12);
    EXPECT_EQ(machine().cur_bet, 3);
    EXPECT_EQ(machine().getCurBetGold(), 100);
}

TEST_F(MachineInfoTest, BrokenRowsAndMissingBetsNeverFail) {
    // Missing columns are replaced by 20 lines and 3 rows, and the gaps are logged, so entry still
    // succeeds.
    enter(4, 1);  // used_lines, max_row and speed missing, two strips
    EXPECT_EQ(machine().getOptions().getInt("line"), 20);
    EXPECT_EQ(machine().getRows(), 3);
    EXPECT_TRUE(loggedError("used_lines"));
    EXPECT_TRUE(loggedError("reels does not list five strips"));

    enter(99, 1);
    EXPECT_TRUE(loggedError("no dict_machine row for machine 99"));
    // The id is kept even though the table has no such row; enter() also asserts that fillData
    // returned true.
    EXPECT_EQ(machine().getData().getInt("machineID"), 99);
    EXPECT_EQ(machine().getCols(), 0u) << "no strips of the machine played before";
    // With no reel strips there are no columns to hold the 15 symbols, so the spin record refuses
    // the matrix.
    EXPECT_FALSE(center().SpinInfo->fillData(Value::record({{"curMatrixList", datatest::ints(
        {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1})}})));

    // Written straight to the field, past the range, to reach a bet that has no row: the total is
    // then 0 and an error is logged.
    machine().cur_bet = 40;
    EXPECT_EQ(machine().getCurBetGold(), 0);
    EXPECT_TRUE(loggedError("no dict_bet row for bet 40"));
}

TEST_F(MachineInfoTest, AnEntryWithoutAMachineChangesNothing) {
    enter(3, 1);
    Value before = machine().getData();
    // Without a machineID, or with something that is not a record, fillData returns false and the
    // machine entered before stays in place with its 25 lines.
    EXPECT_FALSE(machine().fillData(Value::record({{"totalBet", 100}})));
    EXPECT_FALSE(machine().fillData(Value("garbage")));
    EXPECT_EQ(machine().getData(), before);
    EXPECT_EQ(machine().getOptions().getInt("line"), 25);
}

} // namespace
