#pragma once
// The rules of one slot machine, built from the configuration tables:
// reel strips, pay lines and symbol pay tables. Pure logic: a spin takes the
// machine's session state and a random source and yields the outcome that
// the server sends as a spin reply.
//
// Grid conventions (the client's): reels x = 1..5, rows y = 1..rows with 1 at
// the bottom. A reel that stops at strip position p shows p, p+1, ... from
// the bottom up, wrapping around the strip; positions are 1-based.
//
// Pays:
// - a pay line is read reel by reel from reel 1. Wilds (symbol_type 1) stand
//   for any ordinary symbol; scatters, bonus and jackpot symbols break a
//   line. A line pays the better of its symbol run and its leading wild run,
//   each through the symbol's `mulitlist` [count, multiplier] pairs, times
//   the bet per line. The pair used is the one of the largest count not
//   above the run.
// - scatters (symbol_type 2) anywhere: 3 or more start free spins, as many
//   as the scatter's `mulitlist` gives for the count.
// - bonus symbols (symbol_type 3) anywhere: 3 or more start a bonus game that
//   pays the bonus symbol's `mulitlist` value for the count times the total
//   bet times a pick of 1 to 3.
// - jackpot symbols (symbol_type 4) anywhere: 6 or more pay the jackpot of
//   that count, its `mulitlist` value times the total bet.
//
// Free-spin replies: freeSpinData.freeSpinTimes is the number of free spins
// left after this spin and freeSpinData.freeWinGold the series' winnings
// before this spin; totalFreeTimes (the series' spins) marks every spin of a
// series, because the client adds that spin's winGold to the winnings
// itself. The spin that starts a series carries no totalFreeTimes: its win
// is an ordinary win. A series is played at the bet that started it.
//
// Machine features, by the machine's wild play:
// - MagicWild (machine 1): one spin in six turns 1 to 3 ordinary cells of
//   reels 2 to 4 into wilds (wildBuildList).
// - HoldWild (machine 2): during free spins every wild that lands stays held
//   until the series ends (wildHoldList this spin, freeWildHoldList all held).
// - DropWild (machine 3): free spins restore the matrix that started them
//   (freeCurPosList). Cascades are not modelled: every spin request is a
//   new spin.

#include "core/Value.h"
#include "tools/fake_server/GameTables.h"

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fakeserver {

using Rng = std::mt19937_64;

struct Cell {
    int x = 0;  // reel, 1-based
    int y = 0;  // row, 1-based from the bottom
    bool operator<(const Cell& o) const { return x != o.x ? x < o.x : y < o.y; }
    bool operator==(const Cell& o) const { return x == o.x && y == o.y; }
};

// What a player's session keeps between spins of one machine.
struct MachineSession {
    int freeSpinsLeft = 0;
    int freeSpinsTotal = 0;      // awarded in the running series
    std::int64_t freeWinGold = 0;  // won by free spins of the series so far
    std::int64_t freeSpinBet = 0;  // total bet that started the series
    std::set<Cell> heldWilds;    // HoldWild: wilds held during free spins
    std::vector<int> restoreMatrix;  // DropWild: the matrix that started the series
    std::int64_t pendingBonus = 0;   // bonus game won and not yet collected
    std::int64_t lastTotalBet = -1;  // -1: never spun
    std::vector<int> lastMatrix;     // the matrix of the last spin
};

// A class of result a test can ask the next spin for.
enum class WinClass {
    Big,         // 5 to under 10 times the total bet, no five of a kind
    Mega,        // 10 times the total bet or more, no five of a kind
    FiveOfKind,  // a line won on all five reels
    FreeSpins,   // the spin starts free spins (no bonus game or jackpot)
    Bonus,       // the spin starts a bonus game (no free spins or jackpot)
};
// "big", "mega", "fiveOfKind", "freeSpins", "bonus"; false for any other
// text.
bool parseWinClass(const std::string& text, WinClass& out);

struct LineWin {
    int lineId = 0;
    int symbol = 0;
    int count = 0;
    std::int64_t win = 0;
};

struct SpinOutcome {
    std::vector<int> stops;        // first stop position per reel
    std::vector<int> matrix;       // flat strip positions, reel 1 bottom first
    std::vector<std::vector<int>> symbols;  // [reel][row] symbol ids, after features
    std::vector<LineWin> lineWins;
    std::int64_t lineWin = 0;
    std::int64_t jackpotWin = 0;
    std::int64_t bonusWin = 0;     // decided now, paid by the bonus game
    int scatters = 0;
    int bonusSymbols = 0;
    int jackpotSymbols = 0;
    int freeSpinsAwarded = 0;
    bool freeSpin = false;         // this spin was a free spin
    std::vector<Cell> builtWilds;  // MagicWild
    std::vector<Cell> heldWilds;   // HoldWild: held during this spin
    std::vector<Cell> allHeldWilds;  // HoldWild: held for the rest of the series
    // Free-spin fields of the reply: spins left after this one, spins of the
    // series, and the series' winnings before this spin.
    int freeSpinsLeft = 0;
    int freeSpinsTotal = 0;
    std::int64_t freeWinBefore = 0;
    std::vector<int> restoreMatrix;  // DropWild, while a series runs
    std::int64_t totalBet = 0;       // the bet the spin was played at
    std::int64_t totalWin() const { return lineWin + jackpotWin; }
};

class SlotMachine {
public:
    struct SymbolInfo {
        int id = 0;
        int type = 0;
        std::vector<std::pair<int, std::int64_t>> pays;  // [count, value], ascending
        // The value of the largest count not above `count`; 0 below the first.
        std::int64_t payFor(int count) const;
        // The value of exactly `count`; 0 when the table has no such count.
        std::int64_t exactPayFor(int count) const;
    };

    // Builds machine `id` from the tables; false with `error` when its row,
    // strips, symbols or lines are missing or inconsistent.
    bool build(const GameTables& tables, int id, std::string& error);

    int id() const { return id_; }
    int rows() const { return rows_; }
    int lineCount() const { return static_cast<int>(lines_.size()); }
    const std::vector<std::vector<int>>& strips() const { return strips_; }
    const SymbolInfo* symbol(int id) const;

    // Totals of every bet id in the machine's range at a given highest bet id.
    // Bet ids below 1 in the table mean "1" and "the level's bet id".
    std::pair<int, int> betRange(int levelBetId) const;

    // Plays one spin. `totalBet` is bet per line × lines; during free spins
    // the series' own bet is used. Given `stops`, the reels land there and
    // no feature of chance (MagicWild's built wilds) is added.
    SpinOutcome spin(MachineSession& session, std::int64_t totalBet, Rng& rng,
                     const std::vector<int>* stops = nullptr) const;
    // Stops whose result at this bet (with these cells wild) is of the
    // class; a win class starts no free spins, bonus game or jackpot, and a
    // feature class only its own feature. None when no such stops turn up
    // within a bounded search.
    std::optional<std::vector<int>> findStops(WinClass win, std::int64_t totalBet, const std::set<Cell>& wilds,
                                              Rng& rng) const;
    // The bet a spin of this session plays at (the series' during free spins).
    static std::int64_t betOf(const MachineSession& session, std::int64_t totalBet) {
        return session.freeSpinsLeft > 0 ? session.freeSpinBet : totalBet;
    }
    // The cells that are wild in the session's next spin besides the reels'.
    std::set<Cell> standingWilds(const MachineSession& session) const;
    // Evaluates a given stop set without features (the tests check the
    // server's evaluation against their own with this).
    SpinOutcome evaluateStops(const std::vector<int>& stops, std::int64_t totalBet,
                              const std::set<Cell>& extraWilds) const;

    // The spin fields of a "user.spinStartResp" for this outcome.
    core::Value replyFields(const SpinOutcome& outcome) const;
    // The spin fields of a machine entry: the last matrix and the running
    // free spins of the session, without replaying the last win.
    core::Value entryFields(const MachineSession& session, Rng& rng) const;

    // Bonus game and jackpot pools for a total bet (jackPotGoldPoolList).
    core::Value jackpotPools(std::int64_t totalBet) const;

private:
    struct Line {
        int id = 0;
        int rowOf[5] = {0, 0, 0, 0, 0};  // 0-based row per reel
    };

    void evaluate(SpinOutcome& out, std::int64_t totalBet, const std::set<Cell>& wilds) const;
    bool isWild(int symbolId) const;

    int id_ = 0;
    int rows_ = 3;
    int minBet_ = 0;
    int maxBet_ = 0;
    std::vector<std::vector<int>> strips_;
    std::vector<Line> lines_;
    std::map<int, SymbolInfo> symbols_;
    int wildSymbol_ = 0;     // shown on converted cells
    int jackpotSymbol_ = 0;  // 0 when the machine has none on its strips
};

}  // namespace fakeserver
