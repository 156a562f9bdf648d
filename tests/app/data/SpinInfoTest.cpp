/*
 * Hand-built server replies go into the data center's SpinInfo, and the tests check what it stores
 * and derives from them: reel stops, free spin state, win classes, scatters and jackpots. A
 * machine has to be entered before a reply is filled in, because its row count and strips decide
 * how the matrix is cut and which positions are accepted. SpinInfo keeps its free spin record from
 * one reply to the next, so within a test the order of the replies is part of the case. Most of
 * the tests build a reply, pass it through fill, which fails the test on a refusal, and then read
 * the fields.
 */
#include "DataTestSupport.h"

using app::SpinInfo;
using core::Value;
using State = app::CommonDefine::FreeSpinState;

namespace {

// Machine 1 of the fixtures: 3 rows, 20 lines, strips of 10 with the
// scatter at position 1 and the jackpot symbol at position 5.
constexpr long long S = 1;  // scatter
// These are positions on a strip counted from 1, not symbol ids. A reply carries positions, and
// the symbol shown is looked up on the strip of the machine entered.
constexpr long long J = 5;  // jackpot
constexpr long long P = 2;  // an ordinary symbol

Value matrix(std::initializer_list<long long> items) { return datatest::ints(items); }

Value plain15() { return matrix({P, P, P, P, P, P, P, P, P, P, P, P, P, P, P}); }

// Cut in threes, items 0, 3 and 6 are the bottom cells of reels 1, 2 and 3, so each of those reels
// shows one scatter.
Value threeScatters() { return matrix({S, P, P, S, P, P, S, P, P, P, P, P, P, P, P}); }

class SpinInfoTest : public datatest::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        enterMachine(1);
    }

    SpinInfo& spin() { return *center().SpinInfo; }

    // Enters a machine at level 3 on bet 7 (bet_max 50: a total bet of 1000
    // on 20 lines).
    void enterMachine(long long id) {
        // The level is set before the machine is filled in, so that the bet is worked out for a
        // level 3 player.
        center().UserInfo->set("level", 3);
        ASSERT_TRUE(center().MachineInfo->fillData(Value::record({{"machineID", id}, {"totalBet", 1000}})));
    }

    // A negative freeSpinsLeft leaves freeSpinData out altogether, while 0 sends it with no spins
    // left. The two differ: after a running series a 0 means its last spin.
    static Value reply(long long freeSpinsLeft, Value curMatrixList = plain15(), long long winGold = 0) {
        Value r = Value::record({{"messageType", "user.spinStartResp"}, {"curMatrixList", curMatrixList}});
        // A win of 0 is left out rather than sent, which makes SpinInfo supply the default itself.
        if (winGold != 0) {
            r.set("winGold", winGold);
        }
        if (freeSpinsLeft >= 0) {
            r.set("freeSpinData", Value::record({{"freeSpinTimes", freeSpinsLeft}, {"freeWinGold", 0}}));
        }
        return r;
    }

    // The message type is what marks an entry. With 0 spins left after a running series, a spin
    // reply gives Val_Finish but this one gives Val_None.
    static Value entryReply(long long freeSpinsLeft) {
        Value r = reply(freeSpinsLeft);
        r.set("messageType", "user.machineDataResp");
        r.set("machineID", 1);
        return r;
    }

    // ASSERT_TRUE returns from this helper only. After a refusal the test is marked failed, yet
    // its body runs on with the values stored before.
    void fill(const Value& r) { ASSERT_TRUE(spin().fillData(r)) << spin().lastError(); }
};

TEST_F(SpinInfoTest, FlatMatrixSplitsIntoFiveReelsBottomRowFirst) {
    // Counts from 1 to n, so each value tells its place in the list. With 4 rows, reel index 1
    // starts at item index 4 and must hold 5, 6, 7, 8.
    auto seq = [](long long n) {
        Value v = Value::list();
        for (long long i = 1; i <= n; ++i) v.push(i);
        return v;
    };
    struct Case { long long items; long long size; std::size_t reel; Value expected; };
    const Case cases[] = {
        {15, 3, 0, datatest::ints({1, 2, 3})},
        {15, 3, 4, datatest::ints({13, 14, 15})},
        {20, 4, 1, datatest::ints({5, 6, 7, 8})},
        {20, 4, 4, datatest::ints({17, 18, 19, 20})},
        {14, 3, 4, datatest::ints({13, 14})},       // short list: short last reel
        {17, 3, 4, datatest::ints({13, 14, 15})},   // extra items ignored
    };
    for (const Case& c : cases) {
        Value split = SpinInfo::calStopDataList(seq(c.items), c.size);
        // Five reels come back even when the list is too short to fill them; only an absent list
        // gives no reels at all.
        ASSERT_EQ(split.size(), 5u);
        EXPECT_EQ(split.at(c.reel), c.expected) << c.items << " by " << c.size;
    }
    EXPECT_EQ(SpinInfo::calStopDataList(Value(), 3), Value::list());
}

TEST_F(SpinInfoTest, ReplyIsSplitByTheMachinesRowCount) {
    fill(reply(-1, matrix({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3, 4, 5})));
    EXPECT_EQ(spin().stopDataList.at(1), datatest::ints({4, 5, 6}));
    EXPECT_EQ(spin().stopDataList.at(4), datatest::ints({3, 4, 5}));

    enterMachine(3);  // four rows, strips of 8
    // Twenty items make four per reel, all within strips of 8. Reel index 3 starts at item 12 and
    // so holds 4, 3, 2, 1; cut in threes it would start at item 9.
    fill(reply(-1, matrix({1, 2, 3, 4, 5, 6, 7, 8, 8, 7, 6, 5, 4, 3, 2, 1, 1, 1, 1, 1})));
    EXPECT_EQ(spin().stopDataList.at(1), datatest::ints({5, 6, 7, 8}));
    EXPECT_EQ(spin().stopDataList.at(3), datatest::ints({4, 3, 2, 1}));
}

TEST_F(SpinInfoTest, DataIsAOneLevelCopyWithTheWinDefaulted) {
    Value r = reply(0);
    fill(r);
    EXPECT_EQ(spin().getData().getInt("winGold"), 0);
    EXPECT_FALSE(r.has("winGold")) << "the payload itself is not changed";
    // The nested list is the very same object as in the payload, so only the top record is copied.
    // A key added to the payload afterwards therefore stays out of the stored data.
    EXPECT_TRUE(spin().getData().get("curMatrixList").sameAs(r.get("curMatrixList")));
    r.set("extra", 1);
    EXPECT_FALSE(spin().getData().has("extra"));
}

TEST_F(SpinInfoTest, ResultsTheReelsCannotShowAreRefusedAndChangeNothing) {
    // The accepted reply has 5 spins left and a win of 300, while the bad ones below carry 4 and
    // no win. A refusal that had stored part of its reply would show in these numbers.
    Value good = reply(5, threeScatters(), 300);
    fill(good);
    const State stateBefore = spin().freeSpinData.state;
    // A deep copy, because a plain one could share its lists with SpinInfo and change along with
    // them, hiding the difference.
    const Value stopsBefore = spin().stopDataList.deepCopy();

    auto withFreeCurPos = [](Value r, Value list) {
        r.set("freeCurPosList", list);
        return r;
    };
    struct Case { const char* what; Value reply; const char* reason; };
    // The reasons count reels from 1: item 0 belongs to reel 1 and item 14 to reel 5. Position 11
    // is one past the end of a strip of 10.
    const Case cases[] = {
        {"position 0", reply(4, matrix({0, P, P, P, P, P, P, P, P, P, P, P, P, P, P})), "position 0 of reel 1"},
        {"past the strip", reply(4, matrix({P, P, P, P, P, P, P, P, P, P, P, P, P, P, 11})), "position 11 of reel 5"},
        {"not a number", reply(4, Value::list({"x", P, P, P, P, P, P, P, P, P, P, P, P, P, P})), "position x"},
        {"14 positions", reply(4, matrix({P, P, P, P, P, P, P, P, P, P, P, P, P, P})), "holds 14 positions"},
        {"16 positions", reply(4, matrix({P, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P})), "holds 16"},
        {"no matrix", reply(4, Value()), "no curMatrixList"},
        {"not a list", reply(4, Value("1,2,3")), "not a list"},
        {"bad restore matrix", withFreeCurPos(reply(4), matrix({P, P, P})), "freeCurPosList holds 3"},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that the logged refusal found below is this case's own.
        errors_.clear();
        EXPECT_FALSE(spin().fillData(c.reply)) << c.what;
        EXPECT_NE(spin().lastError().find(c.reason), std::string::npos) << c.what << ": " << spin().lastError();
        EXPECT_TRUE(loggedError("SpinInfo: refused user.spinStartResp")) << c.what;
        EXPECT_EQ(spin().getData().getInt("winGold"), 300) << c.what;
        EXPECT_EQ(spin().stopDataList, stopsBefore) << c.what;
        EXPECT_EQ(spin().freeSpinData.state, stateBefore) << c.what;
        EXPECT_EQ(spin().freeSpinData.freeSpinTimes, 5) << c.what;
    }
    EXPECT_FALSE(spin().fillData(Value(3)));

    // An accepted reply also clears the error text left by the last refusal.
    fill(reply(4));
    EXPECT_EQ(spin().lastError(), "");
}

TEST_F(SpinInfoTest, AMachineEntryMayComeWithoutAMatrix) {
    // The same gap in a spin reply is refused with "no curMatrixList". On entry there may be no
    // result to show yet, so the stops become an empty list.
    Value r = entryReply(0);
    r.erase("curMatrixList");
    fill(r);
    EXPECT_EQ(spin().stopDataList, Value::list());
}

TEST_F(SpinInfoTest, FreeSpinStateMovesWithTheSpinsLeft) {
    struct Case { const char* what; std::vector<long long> spinsLeft; std::vector<State> states; };
    // The state follows from the state before and the spins left. From none, 10 gives Val_Start
    // and 9 gives Val_Going; the first 0 gives Val_Finish and the second Val_None. A positive
    // count right after Val_Finish starts a new series without passing through Val_None.
    const Case cases[] = {
        {"a whole series", {10, 9, 8, 0, 0},
         {State::Val_Start, State::Val_Going, State::Val_Going, State::Val_Finish, State::Val_None}},
        {"no free spins", {0, -1}, {State::Val_None, State::Val_None}},
        {"a one-spin series", {1, 0, 0}, {State::Val_Start, State::Val_Finish, State::Val_None}},
        {"a new series straight after the last", {3, 0, 5, 4},
         {State::Val_Start, State::Val_Finish, State::Val_Start, State::Val_Going}},
    };
    for (const Case& c : cases) {
        // The state carries over between replies, so each series needs an empty center, and after
        // the reset the machine has to be entered again.
        center().reset();
        enterMachine(1);
        for (std::size_t i = 0; i < c.spinsLeft.size(); ++i) {
            fill(reply(c.spinsLeft[i]));
            State s = spin().freeSpinData.state;
            EXPECT_EQ(s, c.states[i]) << c.what << " reply " << i;
            EXPECT_EQ(spin().hasFreeSpin, s != State::Val_None) << c.what;
            // Val_Start is left out on purpose: the reply that awards a series has free spins but
            // is not yet one of them. Val_Finish counts, being the series' last spin.
            EXPECT_EQ(spin().hasFreeSpinGoing, s == State::Val_Going || s == State::Val_Finish ||
                                                    s == State::Val_Start_Going) << c.what;
        }
    }
}

TEST_F(SpinInfoTest, ThreeUnheldScattersInAFreeSpinAreARetrigger) {
    fill(reply(10));
    fill(reply(8));
    ASSERT_EQ(spin().freeSpinData.state, State::Val_Going);

    // The spins left rise from 8 to 12, which gives 4 added. That is the difference between the
    // two replies, not the 8 that the table awards for three scatters.
    fill(reply(12, threeScatters()));
    EXPECT_EQ(spin().freeSpinData.state, State::Val_Start_Going);
    EXPECT_EQ(spin().freeSpinData.addFreeSpinTimes, 4);
    EXPECT_EQ(spin().calScatterCount(), 3);

    fill(reply(11, threeScatters()));
    EXPECT_EQ(spin().freeSpinData.state, State::Val_Going) << "one reply only";
    EXPECT_EQ(spin().freeSpinData.addFreeSpinTimes, 4);

    // The held cell is reel 2, row 1, which covers one of the three scatters. Two remain, so the
    // rise from 11 to 14 is not taken as a retrigger and the added count keeps its old 4.
    Value held = reply(14, threeScatters());
    held.set("wildHoldList", Value::list({Value::record({{"x", 2}, {"y", 1}})}));
    fill(held);
    EXPECT_EQ(spin().calScatterCount(), 2);
    EXPECT_EQ(spin().freeSpinData.state, State::Val_Going);
    EXPECT_EQ(spin().freeSpinData.addFreeSpinTimes, 4);
}

TEST_F(SpinInfoTest, FreeSpinAmountsFollowTheRepliesAndTheLastWin) {
    Value first = reply(3, plain15(), 100);
    first.set("freeSpinData", Value::record({{"freeSpinTimes", 3}, {"freeWinGold", 400}}));
    fill(first);
    EXPECT_EQ(spin().freeSpinData.totalGold, 400);
    EXPECT_EQ(spin().freeSpinData.freeWinGold, 400);

    // The last reply reports a freeWinGold of 0. The series total stays at the 400 known before,
    // and the last win is added to it: 400 + 50 = 450.
    Value last = reply(0, plain15(), 50);
    last.set("totalFreeTimes", 10);
    fill(last);
    EXPECT_EQ(spin().freeSpinData.totalGold, 400);
    EXPECT_EQ(spin().freeSpinData.freeWinGold, 450);
    EXPECT_EQ(spin().freeSpinData.totalTimes, 10);
    EXPECT_EQ(spin().freeSpinData.freeSpinTimes, 0);
}

TEST_F(SpinInfoTest, RestoreMatrixComesFromTheSeriesOwnReplies) {
    Value a = matrix({1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3});
    fill(reply(5, a));
    EXPECT_EQ(spin().dropStopDataList, SpinInfo::calStopDataList(a, 3)) << "no freeCurPosList: its own matrix";
    // This reply has a matrix of its own but no freeCurPosList, so the matrix kept at the start of
    // the series must survive it.
    fill(reply(4));
    EXPECT_EQ(spin().dropStopDataList, SpinInfo::calStopDataList(a, 3)) << "kept while the series runs";
    fill(reply(0));

    Value b = matrix({4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4});
    fill(reply(6, b));
    ASSERT_EQ(spin().freeSpinData.state, State::Val_Start);
    EXPECT_EQ(spin().dropStopDataList, SpinInfo::calStopDataList(b, 3)) << "a new series straight after the last";

    Value c = matrix({7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7});
    Value withList = reply(5, b);
    withList.set("freeCurPosList", c);
    fill(withList);
    EXPECT_EQ(spin().dropStopDataList, SpinInfo::calStopDataList(c, 3));
    // The first 0 ends the series and the second clears the state, so the next reply starts from
    // Val_None.
    fill(reply(0));
    fill(reply(0));
    Value start = reply(3, a);
    start.set("freeCurPosList", c);
    fill(start);
    EXPECT_EQ(spin().dropStopDataList, SpinInfo::calStopDataList(c, 3)) << "at the start too";
}

TEST_F(SpinInfoTest, EnteringAMachineStartsFromACleanFreeSpinRecord) {
    fill(reply(10));
    fill(reply(9, plain15(), 500));
    ASSERT_EQ(spin().freeSpinData.state, State::Val_Going);
    ASSERT_FALSE(spin().dropStopDataList.empty());

    // A spin reply with 0 left would end the running series here; an entry drops the old record
    // first and so finds nothing to finish.
    fill(entryReply(0));
    EXPECT_EQ(spin().freeSpinData.state, State::Val_None) << "never Val_Finish on a fresh machine";
    EXPECT_FALSE(spin().hasFreeSpin);
    EXPECT_FALSE(spin().hasFreeSpinGoing);
    EXPECT_EQ(spin().freeSpinData.freeWinGold, 0);
    EXPECT_TRUE(spin().dropStopDataList.empty());

    fill(reply(2));
    fill(reply(0));
    ASSERT_EQ(spin().freeSpinData.state, State::Val_Finish);
    fill(entryReply(0));
    EXPECT_EQ(spin().freeSpinData.state, State::Val_None);

    fill(entryReply(7));  // the server resumes a series still running
    EXPECT_EQ(spin().freeSpinData.state, State::Val_Start);
    EXPECT_EQ(spin().freeSpinData.freeSpinTimes, 7);
}

TEST_F(SpinInfoTest, WinClassesSplitAtFiveAndTenTimesTheTotalBet) {
    ASSERT_EQ(center().MachineInfo->getCurBetGold(), 1000);
    struct Case { long long amount; bool small; bool big; bool mega; };
    // With a total bet of 1000 the limits are 5000 and 10000, and each belongs to the higher
    // class: 4999 is small, 5000 big, 9999 still big and 10000 mega.
    const Case cases[] = {
        {0, false, false, false},     {1, true, false, false},     {4999, true, false, false},
        {5000, false, true, false},   {9999, false, true, false},  {10000, false, false, true},
        {250000, false, false, true},
    };
    for (const Case& c : cases) {
        fill(reply(-1, plain15(), c.amount));
        EXPECT_EQ(spin().isSmallWin(), c.small) << c.amount;
        EXPECT_EQ(spin().isBigWin(), c.big) << c.amount;
        EXPECT_EQ(spin().isMegaWin(), c.mega) << c.amount;

        // In free spins the series total is measured, not the spin's win.
        Value inSeries = reply(3, plain15(), 10);
        // The spin itself wins 10, which stays small, while the series total is the case's amount.
        // Reading the wrong one of the two would fail one of these checks.
        inSeries.set("freeSpinData", Value::record({{"freeSpinTimes", 3}, {"freeWinGold", c.amount}}));
        fill(inSeries);
        EXPECT_EQ(spin().isFreeSpinBigWin(), c.big) << c.amount;
        EXPECT_EQ(spin().isFreeSpinMegaWin(), c.mega) << c.amount;
        EXPECT_TRUE(spin().isSmallWin());
        // Two replies with none left take the state through Val_Finish back to Val_None, so no
        // series reaches into the next case.
        fill(reply(0));
        fill(reply(0));
    }
}

TEST_F(SpinInfoTest, WinsOfZeroAreInNoClassEvenWithoutABetRow) {
    center().MachineInfo->cur_bet = 99;  // no dict_bet row: a total bet of 0
    // With a total bet of 0 both limits are 0 and a win of 0 would reach them, so the classes need
    // a win above 0. A win of 10 then counts as mega.
    fill(reply(-1, plain15(), 0));
    EXPECT_FALSE(spin().isSmallWin() || spin().isBigWin() || spin().isMegaWin());
    fill(reply(-1, plain15(), 10));
    EXPECT_TRUE(spin().isMegaWin());
}

TEST_F(SpinInfoTest, ScattersAwardTheirTablesFreeSpins) {
    struct Case { Value m; long long awarded; };
    const Case cases[] = {
        {matrix({S, P, P, S, P, P, P, P, P, P, P, P, P, P, P}), 0},  // two: nothing
        {threeScatters(), 8},
        {matrix({S, P, P, S, P, P, S, P, P, S, P, P, P, P, P}), 12},
        {matrix({S, P, P, S, P, P, S, P, P, S, P, P, S, P, P}), 20},
        {matrix({S, S, P, S, S, P, S, S, P, P, P, P, P, P, P}), 0},  // six: no entry for six
    };
    for (const Case& c : cases) {
        Value r = reply(-1, c.m);
        // This holds the bottom cell of reel 1, a scatter in each case. Three scatters still award
        // 8, so held cells count for the award although calScatterCount leaves them out.
        r.set("wildHoldList", Value::list({Value::record({{"x", 1}, {"y", 1}})}));
        fill(r);
        EXPECT_EQ(spin().calAddFreeSpinTimes(), c.awarded) << c.m.dump();
    }
}

TEST_F(SpinInfoTest, SixJackpotSymbolsMakeAJackpot) {
    // Two on reel 1, two on reel 2 and one on reel 3 make five, one short. They count wherever
    // they stand, not along a line.
    fill(reply(-1, matrix({J, J, P, J, J, P, J, P, P, P, P, P, P, P, P})));
    EXPECT_FALSE(spin().checkJackpot());
    fill(reply(-1, matrix({J, J, P, J, J, P, J, J, P, P, P, P, P, P, P})));
    EXPECT_TRUE(spin().checkJackpot());
    EXPECT_FALSE(spin().hasJackpot) << "set only by checkJackpotData";
    spin().checkJackpotData();
    EXPECT_TRUE(spin().hasJackpot);
}

TEST_F(SpinInfoTest, BonusJackpotPoolsAndWinLinesComeFromTheReply) {
    Value r = reply(-1);
    r.set("bonusData", Value::record({{"bonusType", 1}}));
    r.set("jackPotGoldPoolList", datatest::ints({100, 200}));
    r.set("winLineList", datatest::ints({3}));
    fill(r);
    EXPECT_TRUE(spin().hasBonus);
    EXPECT_EQ(spin().jackpotDataList, datatest::ints({100, 200}));
    // The reply has a win line but no winGold, so the lines alone make it a win.
    EXPECT_TRUE(spin().isWin());

    // Fields missing from a reply are emptied, not kept from the one before.
    fill(reply(-1));
    EXPECT_FALSE(spin().hasBonus);
    EXPECT_EQ(spin().jackpotDataList, Value::list());
    EXPECT_FALSE(spin().isWin());
}

TEST_F(SpinInfoTest, TheReelEngineMayServeTheStrips) {
    // A strip where every position shows the scatter.
    spin().setStripSource([](std::size_t) { return datatest::ints({12, 12, 12}); });
    fill(reply(-1, matrix({1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3})));
    EXPECT_EQ(spin().calScatterCount(), 15);
    // Position 4 fits machine 1's strips of 10 but not the served strips of 3, so the served ones
    // are used for the check as well.
    EXPECT_FALSE(spin().fillData(reply(-1, matrix({4, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}))));

    app::SpinInfo alone;  // no machine: no strips, nothing can be shown
    EXPECT_FALSE(alone.fillData(reply(-1)));
    EXPECT_EQ(alone.calScatterCount(), 0);
}

} // namespace

// The strips are read once per machine entry; a result must always be read
// against the strips of the machine now entered, never the one before.
TEST_F(SpinInfoTest, StripsAreReadAgainWhenTheMachineChanges) {
    // Machine 1: strips of 10, the scatter at 1. Machine 3: four rows on
    // strips of 8, the scatter at 4.
    auto reels = [](long long rows, long long pos, long long rest) {
        // Puts pos in the bottom cell of each reel and rest in the others. With pos on the scatter
        // that gives five scatters, one per reel.
        Value m = Value::list();
        for (long long i = 0; i < 5 * rows; ++i) {
            m.push(i % rows == 0 ? pos : rest);
        }
        return m;
    };
    fill(reply(-1, reels(3, 1, 10)));
    EXPECT_EQ(spin().calScatterCount(), 5);

    enterMachine(3);
    EXPECT_EQ(center().MachineInfo->getReelStrip(1).size(), 8u);
    EXPECT_FALSE(spin().fillData(reply(-1, reels(4, 1, 10)))) << "position 10 is off machine 3's strips";
    // Position 4 is the scatter on machine 3 but an ordinary symbol on machine 1, so old strips
    // would count 0 here instead of 5.
    fill(reply(-1, reels(4, 4, 2)));
    EXPECT_EQ(spin().calScatterCount(), 5);

    enterMachine(1);
    fill(reply(-1, reels(3, 1, 10)));
    EXPECT_EQ(spin().calScatterCount(), 5);
    EXPECT_EQ(spin().calAddFreeSpinTimes(), 20);

    // Reels changed on the model itself are read anew as well.
    center().MachineInfo->reels = {6, 7, 8, 9, 10};
    // The new reels have strips of 8, so position 10, accepted a moment ago, is now refused.
    // Without reels there are no strips, and even position 1 is.
    EXPECT_EQ(center().MachineInfo->getReelStrip(1).size(), 8u);
    EXPECT_FALSE(spin().fillData(reply(-1, reels(3, 1, 10))));
    center().MachineInfo->reels.clear();
    EXPECT_TRUE(center().MachineInfo->getReelStrip(1).isAbsent());
    EXPECT_FALSE(spin().fillData(reply(-1, reels(3, 1, 1))));

    // What the model hands out is the caller's: changing it changes no check.
    enterMachine(1);
    Value strip = center().MachineInfo->getReelStrip(1);
    // Overwrites the scatter at position 1 and lengthens the strip to 11. If the model shared this
    // list, the size and the scatter count below would both be wrong.
    strip.setAt(0, 2);
    strip.push(12);
    EXPECT_EQ(center().MachineInfo->getReelStrip(1).size(), 10u);
    fill(reply(-1, reels(3, 1, 10)));
    EXPECT_EQ(spin().calScatterCount(), 5);
}
