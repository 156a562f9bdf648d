// Spin evaluation: hand-made stops on a tiny machine, the free-spin series
// bookkeeping, and random spins of the six shipped machines checked against
// an evaluation written apart from the server's.
#include "SpinCheck.h"
#include "tools/fake_server/SlotMachine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

using core::Value;
using fakeserver::GameTables;
using fakeserver::MachineSession;
using fakeserver::SlotMachine;

namespace {

// Machine 1: five reels of the strip 1|2|10|12|14|14, three rows; line 1 the
// middle row, line 2 the bottom row. Reel stop p shows positions p, p+1, p+2.
// Machine 2: reels 1 to 3 all scatters (every spin starts free spins).
GameTables tinyWorld() {
    GameTables t;
    std::string error;
    bool ok = t.add("dict_machine",
                    "machine_id,reels,used_lines,max_row,wild_ID,min_bet,max_bet\n"
                    "int,list,list,int,list,int,int\n"
                    "1,1|1|1|1|1,1|2,3,10,0,0\n"
                    "2,2|2|2|1|1,1|2,3,10,2,3\n",
                    error) &&
              t.add("dict_reels", "id,symbol_ids\nint,list\n1,1|2|10|12|14|14\n2,12|12|12\n", error) &&
              t.add("dict_symbol",
                    "symbol_id,symbol_type,mulitlist\nint,int,pairs\n"
                    "1,0,3:10|4:20|5:50\n2,0,3:5\n10,1,2:1|3:30\n12,2,3:8|4:12\n14,4,6:100\n",
                    error) &&
              t.add("dict_line", "line_id,coordinate\nint,pairs\n1,0:1|1:1|2:1|3:1|4:1\n2,4:0|3:0|2:0|1:0|0:0\n",
                    error);
    EXPECT_TRUE(ok) << error;
    return t;
}

SlotMachine build(const GameTables& t, int id) {
    SlotMachine m;
    std::string error;
    EXPECT_TRUE(m.build(t, id, error)) << error;
    return m;
}

}  // namespace

TEST(SlotMachineTest, LinesPayWithWildsScattersAndJackpots) {
    GameTables t = tinyWorld();
    SlotMachine m = build(t, 1);
    struct Case {
        const char* what;
        std::vector<int> stops;
        std::int64_t lineWin;
        std::vector<int> lines;
        int scatters;
        int freeSpins;
        std::int64_t jackpot;
    };
    const Case cases[] = {
        {"a wild stands in for symbol 1", {6, 2, 6, 1, 1}, 10 * 10, {1}, 1, 0, 0},
        {"a leading wild run pays more than the symbol run", {2, 2, 2, 1, 1}, 30 * 10 + 5 * 10, {1, 2}, 3, 8, 0},
        {"a scatter breaks the line", {6, 3, 6, 6, 6}, 0, {}, 1, 0, 0},
        {"five scatters and ten jackpots", {4, 4, 4, 4, 4}, 0, {}, 5, 12, 100 * 20},
    };
    for (const Case& c : cases) {
        auto out = m.evaluateStops(c.stops, 20, {});
        EXPECT_EQ(out.lineWin, c.lineWin) << c.what;
        std::vector<int> lines;
        for (const auto& w : out.lineWins) {
            lines.push_back(w.lineId);
        }
        EXPECT_EQ(lines, c.lines) << c.what;
        EXPECT_EQ(out.scatters, c.scatters) << c.what;
        EXPECT_EQ(out.freeSpinsAwarded, c.freeSpins) << c.what;
        EXPECT_EQ(out.jackpotWin, c.jackpot) << c.what;
        // The matrix is each reel's stop and the positions above it, wrapping.
        for (std::size_t r = 0; r < 5; ++r) {
            for (int y = 0; y < 3; ++y) {
                EXPECT_EQ(out.matrix[r * 3 + static_cast<std::size_t>(y)], (c.stops[r] - 1 + y) % 6 + 1);
            }
        }
    }
    // Cells turned wild count as wilds.
    auto built = m.evaluateStops({6, 6, 6, 6, 6}, 20, {{2, 2}, {3, 2}});
    EXPECT_EQ(built.lineWin, 50 * 10);  // 1, W, W, 1, 1 on the middle row
}

TEST(SlotMachineTest, AFreeSpinSeriesReportsSpinsLeftAndEarlierWinnings) {
    GameTables t = tinyWorld();
    SlotMachine trigger = build(t, 2);
    fakeserver::Rng rng(1);
    MachineSession session;
    auto start = trigger.spin(session, 20, rng);
    Value reply = trigger.replyFields(start);
    EXPECT_EQ(reply.get("freeSpinData"), Value::record({{"freeSpinTimes", 12}, {"freeWinGold", 0}}));
    EXPECT_FALSE(reply.has("totalFreeTimes"));  // the starting spin's win is no free-spin win
    EXPECT_EQ(session.freeSpinsLeft, 12);
    EXPECT_EQ(session.freeSpinBet, 20);

    // A series in progress on a machine without scatters on reels 1 to 3.
    SlotMachine plain = build(t, 1);
    MachineSession running;
    running.freeSpinsLeft = 2;
    running.freeSpinsTotal = 10;
    running.freeWinGold = 400;
    running.freeSpinBet = 40;
    auto a = plain.spin(running, 999999, rng);
    EXPECT_TRUE(a.freeSpin);
    EXPECT_EQ(a.totalBet, 40);  // the series keeps the bet that started it
    Value ra = plain.replyFields(a);
    EXPECT_EQ(ra.getInt("totalFreeTimes"), 10 + a.freeSpinsAwarded);
    EXPECT_EQ(ra.get("freeSpinData").getInt("freeWinGold"), 400);
    EXPECT_EQ(ra.get("freeSpinData").getInt("freeSpinTimes"), 1 + a.freeSpinsAwarded);
    if (a.freeSpinsAwarded == 0) {
        auto b = plain.spin(running, 999999, rng);
        Value rb = plain.replyFields(b);
        EXPECT_EQ(rb.get("freeSpinData").getInt("freeSpinTimes"), 0);
        EXPECT_EQ(rb.get("freeSpinData").getInt("freeWinGold"), 400 + a.totalWin());
        EXPECT_EQ(running.freeSpinsLeft, 0);
        EXPECT_EQ(running.freeWinGold, 0);  // nothing carries into the next series
        auto c = plain.spin(running, 20, rng);
        EXPECT_FALSE(plain.replyFields(c).has("totalFreeTimes"));
    }
}

TEST(SlotMachineTest, ShippedMachinesPayWhatAnIndependentEvaluationPays) {
    GameTables t;
    std::string error;
    ASSERT_TRUE(t.load(spincheck::shippedConfigDir(), error)) << error;
    for (int id = 1; id <= 6; ++id) {
        SlotMachine m = build(t, id);
        const spincheck::Reference reference(t, id);
        fakeserver::Rng rng(static_cast<unsigned>(id) * 7919u);
        MachineSession session;
        std::int64_t totalBet = 10 * m.lineCount();
        int wins = 0;
        for (int n = 0; n < 300; ++n) {
            auto out = m.spin(session, totalBet, rng);
            Value reply = m.replyFields(out);
            Value wild = Value::list();
            for (const char* key : {"wildBuildList", "wildHoldList"}) {
                for (const Value& c : reply.get(key).items()) {
                    wild.push(c);
                }
            }
            auto expected = reference.lineWins(reply.get("curMatrixList"), out.totalBet, wild);
            std::map<std::int64_t, std::int64_t> got;
            for (const auto& w : out.lineWins) {
                got[w.lineId] = w.win;
            }
            ASSERT_EQ(got, expected) << "machine " << id << " spin " << n;
            std::int64_t sum = 0;
            for (const auto& [line, win] : expected) {
                sum += win;
            }
            EXPECT_EQ(reply.getInt("winGold"), sum + out.jackpotWin);
            EXPECT_EQ(reply.get("winLineList").size(), expected.size());
            wins += expected.empty() ? 0 : 1;
        }
        EXPECT_GT(wins, 30) << "machine " << id;
    }
}

// A result asked for by class lands on stops that pay that class at the bet
// (checked with the independent evaluation) and start no feature; a machine
// without such a result gives none.
TEST(SlotMachineTest, StopsAreFoundForEveryWinClassOnEveryShippedMachine) {
    GameTables t;
    std::string error;
    ASSERT_TRUE(t.load(spincheck::shippedConfigDir(), error)) << error;
    using fakeserver::WinClass;
    for (int id = 1; id <= 6; ++id) {
        SlotMachine m = build(t, id);
        const spincheck::Reference reference(t, id);
        fakeserver::Rng rng(static_cast<unsigned>(id));
        const std::int64_t bet = 10 * m.lineCount();
        for (WinClass win : {WinClass::Big, WinClass::Mega, WinClass::FiveOfKind}) {
            SCOPED_TRACE("machine " + std::to_string(id) + " class " + std::to_string(static_cast<int>(win)));
            auto stops = m.findStops(win, bet, {}, rng);
            ASSERT_TRUE(stops);
            MachineSession session;
            auto out = m.spin(session, bet, rng, &*stops);
            EXPECT_EQ(out.stops, *stops);
            const auto paid = reference.lineWins(m.replyFields(out).get("curMatrixList"), bet);
            std::int64_t total = 0;
            for (const auto& [line, coins] : paid) total += coins;
            EXPECT_EQ(out.totalWin(), total);
            const bool five = std::any_of(out.lineWins.begin(), out.lineWins.end(),
                                          [](const fakeserver::LineWin& w) { return w.count == 5; });
            EXPECT_EQ(five, win == WinClass::FiveOfKind);
            if (win == WinClass::Big) {
                EXPECT_TRUE(total >= 5 * bet && total < 10 * bet) << total;
            } else if (win == WinClass::Mega) {
                EXPECT_GE(total, 10 * bet);
            }
            EXPECT_EQ(out.freeSpinsAwarded, 0);
            EXPECT_EQ(out.bonusWin, 0);
            EXPECT_TRUE(out.builtWilds.empty());
        }
    }
    // The feature classes start their own feature and only it.
    for (int id = 1; id <= 6; ++id) {
        SlotMachine m = build(t, id);
        fakeserver::Rng rng(static_cast<unsigned>(id));
        const std::int64_t bet = 10 * m.lineCount();
        for (WinClass feature : {WinClass::FreeSpins, WinClass::Bonus}) {
            SCOPED_TRACE("machine " + std::to_string(id) + " feature " + std::to_string(static_cast<int>(feature)));
            auto stops = m.findStops(feature, bet, {}, rng);
            if (!stops) {
                EXPECT_EQ(feature, WinClass::Bonus) << "every machine has free spins";
                continue;
            }
            MachineSession session;
            auto out = m.spin(session, bet, rng, &*stops);
            EXPECT_EQ(out.freeSpinsAwarded > 0, feature == WinClass::FreeSpins);
            EXPECT_EQ(out.bonusWin > 0, feature == WinClass::Bonus);
            EXPECT_EQ(out.jackpotWin, 0);
        }
    }
    // Every result of the tiny machine 2 starts free spins.
    GameTables tiny = tinyWorld();
    fakeserver::Rng rng(3);
    EXPECT_FALSE(build(tiny, 2).findStops(WinClass::Big, 20, {}, rng));
}

// A guard on the pay tables, not a measurement (fake_server_rtp measures):
// every machine returns a plausible share of its bets.
TEST(SlotMachineTest, ShippedMachinesReturnMostOfTheirBets) {
    GameTables t;
    std::string error;
    ASSERT_TRUE(t.load(spincheck::shippedConfigDir(), error)) << error;
    for (int id = 1; id <= 6; ++id) {
        SlotMachine m = build(t, id);
        fakeserver::Rng rng(99);
        MachineSession session;
        const std::int64_t bet = 10 * m.lineCount();
        double paid = 0, won = 0;
        for (int n = 0; n < 20000; ++n) {
            auto out = m.spin(session, bet, rng);
            paid += static_cast<double>(bet);
            won += static_cast<double>(out.totalWin() + out.bonusWin);
            while (session.freeSpinsLeft > 0) {
                auto f = m.spin(session, bet, rng);
                won += static_cast<double>(f.totalWin() + f.bonusWin);
            }
        }
        EXPECT_GT(won / paid, 0.75) << "machine " << id;
        EXPECT_LT(won / paid, 1.15) << "machine " << id;
    }
}
