/*
 * Plays a five-reel slot machine from the configuration tables: it picks reel stops, lays wilds
 * over the window, works out the wins and turns the result into reply fields. build() must succeed
 * first, since it fills the strips, symbols and lines the other methods index with few further
 * checks. spin() is the main path: it evaluates the stops, applies the machine's wild rule,
 * evaluates again if wilds were added, then updates the free-spin state. That state lives in the
 * caller's MachineSession, not in the machine. findStops() searches for stops of a wanted win
 * class, which can be handed to spin() as given stops.
 */
#include "tools/fake_server/SlotMachine.h"

#include <algorithm>

namespace fakeserver {
namespace {

constexpr int kReels = 5;
// Ids of the machines with a rule of their own: 1 may turn random cells wild, 2 keeps wilds in
// place through a free-spin series, and 3 remembers the matrix that started the series.
constexpr int kMagicWildMachine = 1;
constexpr int kHoldWildMachine = 2;
constexpr int kDropWildMachine = 3;
// Values of symbol_type in dict_symbol. Type 0 has no constant here and means an ordinary symbol,
// the kind that pays in a line run with wilds filling in.
constexpr int kScatterType = 2;
constexpr int kBonusType = 3;
constexpr int kJackpotType = 4;
constexpr int kWildType = 1;
// Both minimums count symbols anywhere in the window, not along a line.
constexpr int kJackpotMinimum = 6;
constexpr int kFeatureMinimum = 3;

// Both ends can come up, and lo must not be greater than hi, so callers make sure their list or
// strip is not empty first.
int uniform(Rng& rng, int lo, int hi) {  // inclusive
    return std::uniform_int_distribution<int>(lo, hi)(rng);
}

core::Value intList(const std::vector<int>& v) {
    core::Value list = core::Value::list();
    for (int i : v) {
        list.push(i);
    }
    return list;
}

core::Value cellList(const std::vector<Cell>& cells) {
    core::Value list = core::Value::list();
    for (const Cell& c : cells) {
        list.push(core::Value::record({{"x", c.x}, {"y", c.y}}));
    }
    return list;
}

}  // namespace

// Matches the exact spelling, case included. An unknown word returns false and leaves `out` as it
// was.
bool parseWinClass(const std::string& text, WinClass& out) {
    if (text == "big") {
        out = WinClass::Big;
    } else if (text == "mega") {
        out = WinClass::Mega;
    } else if (text == "fiveOfKind") {
        out = WinClass::FiveOfKind;
    } else if (text == "freeSpins") {
        out = WinClass::FreeSpins;
    } else if (text == "bonus") {
        out = WinClass::Bonus;
    } else {
        return false;
    }
    return true;
}

// Gives the pay of the highest listed count that does not exceed `count`; this relies on build()
// having sorted the pays by count. With pays 3:5 and 4:20, a count of 5 gives 20, a count of 3
// gives 5 and a count of 2 gives 0.
std::int64_t SlotMachine::SymbolInfo::payFor(int count) const {
    std::int64_t value = 0;
    for (const auto& [c, v] : pays) {
        if (c <= count) {
            value = v;
        }
    }
    return value;
}

// Has no fallback to a lower count: with pays listed for 3 and 5 only, a count of 4 gives 0 here,
// while payFor() gives the pay for 3.
std::int64_t SlotMachine::SymbolInfo::exactPayFor(int count) const {
    for (const auto& [c, v] : pays) {
        if (c == count) {
            return v;
        }
    }
    return 0;
}

// Checks the tables while copying them, so that spinning needs no table lookups. Members are
// overwritten as it goes, so after a false return the machine is only partly filled and must not
// be played.
bool SlotMachine::build(const GameTables& tables, int id, std::string& error) {
    auto fail = [&](const std::string& why) {
        error = "machine " + std::to_string(id) + ": " + why;
        return false;
    };
    core::Value row = tables.row("dict_machine", id);
    if (!row.isRecord()) {
        return fail("no dict_machine row");
    }
    id_ = id;
    rows_ = static_cast<int>(row.getInt("max_row", 3));
    if (rows_ < 1 || rows_ > 8) {
        return fail("max_row out of range");
    }
    minBet_ = static_cast<int>(row.getInt("min_bet"));
    maxBet_ = static_cast<int>(row.getInt("max_bet"));

    core::Value reels = row.get("reels");
    if (reels.size() != kReels) {
        return fail("reels must list five strips");
    }
    strips_.clear();
    for (const core::Value& stripId : reels.items()) {
        core::Value strip = tables.row("dict_reels", stripId).get("symbol_ids");
        // Since rows_ is at least 1, this also rules out empty strips, which later code needs for
        // its modulo and its random range. It also keeps one strip position from showing twice on
        // a reel.
        if (strip.size() < static_cast<std::size_t>(rows_)) {
            return fail("strip " + stripId.toString() + " is missing or shorter than the rows");
        }
        std::vector<int> ids;
        for (const core::Value& s : strip.items()) {
            ids.push_back(static_cast<int>(s.asInt()));
        }
        strips_.push_back(std::move(ids));
    }

    // Only symbols that occur on some strip are loaded, each once, however many strips share it.
    symbols_.clear();
    for (const auto& strip : strips_) {
        for (int s : strip) {
            if (symbols_.count(s) != 0) {
                continue;
            }
            core::Value srow = tables.row("dict_symbol", s);
            if (!srow.isRecord()) {
                return fail("symbol " + std::to_string(s) + " has no dict_symbol row");
            }
            SymbolInfo info;
            info.id = s;
            info.type = static_cast<int>(srow.getInt("symbol_type"));
            for (const core::Value& pair : srow.get("mulitlist").items()) {
                info.pays.emplace_back(static_cast<int>(pair.at(0).asInt()), pair.at(1).asInt());
            }
            // payFor() keeps the last pay that fits, so the counts must ascend.
            std::sort(info.pays.begin(), info.pays.end());
            symbols_[s] = std::move(info);
        }
    }
    // The first wild_ID entry is the symbol laid over cells by the wild rules. It may occur on no
    // strip, in which case it is added here so that isWild() recognises it; it then has the wild
    // type whatever its row says, and no pays of its own.
    wildSymbol_ = static_cast<int>(row.get("wild_ID").at(0).asInt());
    if (symbol(wildSymbol_) == nullptr) {
        core::Value srow = tables.row("dict_symbol", wildSymbol_);
        if (!srow.isRecord()) {
            return fail("the wild symbol has no dict_symbol row");
        }
        SymbolInfo info;
        info.id = wildSymbol_;
        info.type = kWildType;
        symbols_[wildSymbol_] = info;
    }

    core::Value used = row.get("used_lines");
    int first = static_cast<int>(used.at(0).asInt());
    int last = static_cast<int>(used.at(1).asInt());
    if (used.size() != 2 || first < 1 || last < first) {
        return fail("used_lines must be a pair first|last");
    }
    lines_.clear();
    // Both ends are included: a pair 1|20 loads 20 lines. The number of lines matters beyond the
    // wins, because evaluate() divides the total bet by it.
    for (int lineId = first; lineId <= last; ++lineId) {
        core::Value coords = tables.row("dict_line", lineId).get("coordinate");
        if (coords.size() != kReels) {
            return fail("line " + std::to_string(lineId) + " has no five coordinates");
        }
        Line line;
        line.id = lineId;
        bool seen[kReels] = {false, false, false, false, false};
        for (const core::Value& c : coords.items()) {
            auto col = c.at(0).asInt(-1);
            auto r = c.at(1).asInt(-1);
            // There are exactly five coordinates, so refusing repeated and out-of-range columns
            // proves that each reel gets one row and rowOf is filled completely. Columns and rows
            // count from 0 here, while Cell counts from 1.
            if (col < 0 || col >= kReels || seen[col] || r < 0 || r >= rows_) {
                return fail("line " + std::to_string(lineId) + " has a bad coordinate");
            }
            seen[col] = true;
            line.rowOf[col] = static_cast<int>(r);
        }
        lines_.push_back(line);
    }
    // 0 stands for a machine without a jackpot symbol, which drops the jackpot win and the pool
    // list. If several symbols have the jackpot type, the last one visited is kept.
    jackpotSymbol_ = 0;
    for (const auto& [sid, info] : symbols_) {
        if (info.type == kJackpotType) {
            jackpotSymbol_ = sid;
        }
    }
    return true;
}

const SlotMachine::SymbolInfo* SlotMachine::symbol(int sid) const {
    auto it = symbols_.find(sid);
    return it == symbols_.end() ? nullptr : &it->second;
}

bool SlotMachine::isWild(int sid) const {
    const SymbolInfo* s = symbol(sid);
    return s != nullptr && s->type == kWildType;
}

// Gives the lowest and highest bet allowed. A table value of 0 or less counts as not set: the
// minimum becomes 1 and the maximum becomes levelBetId. The upper end is raised to the lower if
// needed, so with a minimum of 10, no maximum and levelBetId 4 the range is 10 to 10.
std::pair<int, int> SlotMachine::betRange(int levelBetId) const {
    int lo = minBet_ > 0 ? minBet_ : 1;
    int hi = maxBet_ > 0 ? maxBet_ : levelBetId;
    if (hi < lo) {
        hi = lo;
    }
    return {lo, hi};
}

// Builds the window for the given stops and evaluates it without touching any session or drawing
// random numbers, so equal input gives an equal outcome. Stops are 1-based strip positions of the
// first row; a missing one counts as 1.
SpinOutcome SlotMachine::evaluateStops(const std::vector<int>& stops, std::int64_t totalBet,
                                       const std::set<Cell>& extraWilds) const {
    SpinOutcome out;
    out.stops = stops;
    out.totalBet = totalBet;
    out.symbols.assign(kReels, std::vector<int>(static_cast<std::size_t>(rows_), 0));
    for (int r = 0; r < kReels; ++r) {
        const auto& strip = strips_[static_cast<std::size_t>(r)];
        int len = static_cast<int>(strip.size());
        int first = stops.size() > static_cast<std::size_t>(r) ? stops[static_cast<std::size_t>(r)] : 1;
        // Wraps any integer into 1..len; adding len in the middle handles negative remainders.
        // With len 10, stop 11 becomes 1 and stop 0 becomes 10.
        first = ((first - 1) % len + len) % len + 1;
        for (int y = 0; y < rows_; ++y) {
            // The strip is a ring: with len 10 and three rows, stop 9 shows positions 9, 10 and 1.
            // The matrix holds these positions, reel after reel, and not symbol ids.
            int pos = (first - 1 + y) % len + 1;
            out.matrix.push_back(pos);
            out.symbols[static_cast<std::size_t>(r)][static_cast<std::size_t>(y)] =
                strip[static_cast<std::size_t>(pos - 1)];
        }
    }
    // Wilds replace symbols only; the matrix keeps the strip positions underneath. A covered
    // scatter, bonus or jackpot symbol is therefore no longer counted. Cells outside the window
    // are ignored.
    for (const Cell& c : extraWilds) {
        if (c.x >= 1 && c.x <= kReels && c.y >= 1 && c.y <= rows_) {
            out.symbols[static_cast<std::size_t>(c.x - 1)][static_cast<std::size_t>(c.y - 1)] = wildSymbol_;
        }
    }
    evaluate(out, totalBet, extraWilds);
    return out;
}

void SlotMachine::evaluate(SpinOutcome& out, std::int64_t totalBet, const std::set<Cell>&) const {
    // Integer division drops the remainder: a total bet of 105 on 20 lines gives a line bet of 5.
    // Jackpot and bonus wins below multiply the whole total bet instead.
    std::int64_t lineBet = lines_.empty() ? 0 : totalBet / static_cast<std::int64_t>(lines_.size());
    out.lineWins.clear();
    out.lineWin = 0;
    for (const Line& line : lines_) {
        int cells[kReels];
        for (int c = 0; c < kReels; ++c) {
            cells[c] = out.symbols[static_cast<std::size_t>(c)][static_cast<std::size_t>(line.rowOf[c])];
        }
        // Leading wild run, paid as the wild itself.
        int wildRun = 0;
        while (wildRun < kReels && isWild(cells[wildRun])) {
            ++wildRun;
        }
        std::int64_t wildPay = 0;
        if (wildRun > 0) {
            const SymbolInfo* w = symbol(cells[0]);
            wildPay = w ? w->payFor(wildRun) : 0;
        }
        // Symbol run: the first non-wild symbol, when ordinary, with wilds.
        std::int64_t symbolPay = 0;
        // Five wilds leave no base symbol, so 0 is used and the line can only pay as wilds.
        int base = wildRun < kReels ? cells[wildRun] : 0;
        int count = wildRun;
        const SymbolInfo* baseInfo = symbol(base);
        // For wild, wild, A, A, B the wild run is 2, the base is A and the count reaches 4, so A's
        // pay for 4 competes with the wild's pay for 2. Any other base type leaves the symbol pay
        // at 0.
        if (baseInfo != nullptr && baseInfo->type == 0) {
            while (count < kReels && (cells[count] == base || isWild(cells[count]))) {
                ++count;
            }
            symbolPay = baseInfo->payFor(count);
        }
        LineWin win;
        win.lineId = line.id;
        // A line pays one of the two runs, never both, and a tie goes to the symbol run.
        if (symbolPay >= wildPay) {
            win.symbol = base;
            win.count = count;
            win.win = symbolPay * lineBet;
        } else {
            win.symbol = cells[0];
            win.count = wildRun;
            win.win = wildPay * lineBet;
        }
        if (win.win > 0) {
            out.lineWin += win.win;
            out.lineWins.push_back(win);
        }
    }

    out.scatters = out.bonusSymbols = out.jackpotSymbols = 0;
    int scatterSymbol = 0;
    int bonusSymbol = 0;
    for (const auto& reel : out.symbols) {
        for (int s : reel) {
            const SymbolInfo* info = symbol(s);
            int type = info ? info->type : 0;
            if (type == kScatterType) {
                ++out.scatters;
                scatterSymbol = s;
            } else if (type == kBonusType) {
                ++out.bonusSymbols;
                bonusSymbol = s;
            } else if (type == kJackpotType) {
                ++out.jackpotSymbols;
            }
        }
    }
    out.freeSpinsAwarded = 0;
    // The scatter's pay value is a number of free spins, not gold. The minimum also guarantees
    // that scatterSymbol was set in the loop, so the lookup cannot give null; the bonus branch
    // relies on the same.
    if (out.scatters >= kFeatureMinimum) {
        out.freeSpinsAwarded = static_cast<int>(symbol(scatterSymbol)->payFor(out.scatters));
    }
    out.jackpotWin = 0;
    if (out.jackpotSymbols >= kJackpotMinimum && jackpotSymbol_ != 0) {
        out.jackpotWin = symbol(jackpotSymbol_)->payFor(out.jackpotSymbols) * totalBet;
    }
    out.bonusWin = 0;
    if (out.bonusSymbols >= kFeatureMinimum) {
        // The pick is added by spin(); a bare evaluation pays the pick 1.
        out.bonusWin = symbol(bonusSymbol)->payFor(out.bonusSymbols) * totalBet;
    }
}

// Gives the wilds that spin() will lay over the next result, so that a search with findStops()
// judges candidates on the same window.
std::set<Cell> SlotMachine::standingWilds(const MachineSession& session) const {
    if (id_ == kHoldWildMachine && session.freeSpinsLeft > 0) return session.heldWilds;
    return {};
}

// Searches by trial: it builds random candidates, evaluates each with `wilds` in place and returns
// the first that fits the class. An empty result means that the machine cannot be searched or that
// no try succeeded.
std::optional<std::vector<int>> SlotMachine::findStops(WinClass win, std::int64_t totalBet,
                                                       const std::set<Cell>& wilds, Rng& rng) const {
    std::vector<int> ordinary;
    for (const auto& [sid, info] : symbols_) {
        if (info.type == 0 && !info.pays.empty()) ordinary.push_back(sid);
    }
    if (ordinary.empty() || lines_.empty() || totalBet <= 0) return std::nullopt;
    const bool feature = win == WinClass::FreeSpins || win == WinClass::Bonus;
    // Keeps the classes apart, so a result never shows a second feature or a jackpot. With a total
    // bet of 100 and no five-symbol line win, 500 to 999 is Big and 1000 or more is Mega; a
    // five-symbol line win is FiveOfKind whatever its amount.
    auto fits = [&](const SpinOutcome& o) {
        if (o.jackpotWin > 0) return false;
        if (win == WinClass::FreeSpins) return o.freeSpinsAwarded > 0 && o.bonusWin == 0;
        if (win == WinClass::Bonus) return o.bonusWin > 0 && o.freeSpinsAwarded == 0;
        if (o.freeSpinsAwarded > 0 || o.bonusWin > 0) return false;
        const bool five = std::any_of(o.lineWins.begin(), o.lineWins.end(), [](const LineWin& w) { return w.count == kReels; });
        const std::int64_t total = o.totalWin();
        switch (win) {
        case WinClass::Big: return !five && total >= 5 * totalBet && total < 10 * totalBet;
        case WinClass::Mega: return !five && total >= 10 * totalBet;
        case WinClass::FiveOfKind: return five;
        case WinClass::FreeSpins:
        case WinClass::Bonus: break;
        }
        return false;
    };
    // Candidates are built the way such results look: one symbol lined up
    // from reel 1 along a line, the other reels left to chance.
    constexpr int kTries = 20000;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        const Line& line = lines_[static_cast<std::size_t>(uniform(rng, 0, static_cast<int>(lines_.size()) - 1))];
        const int sid = ordinary[static_cast<std::size_t>(uniform(rng, 0, static_cast<int>(ordinary.size()) - 1))];
        // Scatter and bonus symbols count anywhere: features are left to
        // chance on every reel.
        const int run = feature ? 0 : win == WinClass::FiveOfKind ? kReels : uniform(rng, 3, kReels);
        std::vector<int> stops;
        bool placed = true;
        for (int r = 0; r < kReels && placed; ++r) {
            const auto& strip = strips_[static_cast<std::size_t>(r)];
            const int len = static_cast<int>(strip.size());
            if (r >= run) {
                stops.push_back(uniform(rng, 1, len));
                continue;
            }
            std::vector<int> at;
            for (int p = 0; p < len; ++p) {
                if (strip[static_cast<std::size_t>(p)] == sid) at.push_back(p + 1);
            }
            // The chosen symbol is not on this reel, so the try is given up and the next one draws
            // a new line and symbol.
            if (at.empty()) {
                placed = false;
                break;
            }
            const int pos = at[static_cast<std::size_t>(uniform(rng, 0, static_cast<int>(at.size()) - 1))];
            // The cell of row k shows position stop + k.
            stops.push_back(((pos - 1 - line.rowOf[r]) % len + len) % len + 1);
        }
        if (placed && fits(evaluateStops(stops, totalBet, wilds))) return stops;
    }
    return std::nullopt;
}

// Plays one spin and moves the session on. Given stops replace the random ones and switch off
// machine 1's random wilds, so a result chosen by findStops() is not changed by them; held wilds
// still apply.
SpinOutcome SlotMachine::spin(MachineSession& session, std::int64_t totalBet, Rng& rng,
                              const std::vector<int>* given) const {
    // Read before the session changes, because the bookkeeping below may end or start a series
    // during this same spin.
    bool free = session.freeSpinsLeft > 0;
    std::int64_t bet = betOf(session, totalBet);

    std::vector<int> stops;
    if (given != nullptr) {
        stops = *given;
    } else {
        for (const auto& strip : strips_) {
            stops.push_back(uniform(rng, 1, static_cast<int>(strip.size())));
        }
    }
    // Evaluated without wilds first, since the random wilds below need to see which symbols they
    // would cover.
    SpinOutcome base = evaluateStops(stops, bet, {});

    std::set<Cell> wilds;
    std::vector<Cell> built;
    std::vector<Cell> heldBefore;
    // One spin in six adds one to three wilds on the middle three reels. Only ordinary symbols are
    // covered, so no scatter, bonus or wild is lost. Twenty tries bound the loop, and fewer wilds
    // than drawn, or none, may result.
    if (id_ == kMagicWildMachine && given == nullptr && uniform(rng, 1, 6) == 1) {
        int n = uniform(rng, 1, 3);
        for (int tries = 0; tries < 20 && static_cast<int>(built.size()) < n; ++tries) {
            Cell c{uniform(rng, 2, 4), uniform(rng, 1, rows_)};
            const SymbolInfo* s = symbol(base.symbols[static_cast<std::size_t>(c.x - 1)][static_cast<std::size_t>(c.y - 1)]);
            if (s != nullptr && s->type == 0 && wilds.insert(c).second) {
                built.push_back(c);
            }
        }
    }
    if (id_ == kHoldWildMachine && free) {
        heldBefore.assign(session.heldWilds.begin(), session.heldWilds.end());
        wilds.insert(session.heldWilds.begin(), session.heldWilds.end());
    }
    SpinOutcome out = wilds.empty() ? base : evaluateStops(stops, bet, wilds);
    out.builtWilds = built;
    out.heldWilds = heldBefore;
    out.freeSpin = free;
    // The pick of 1 to 3 must be applied before the win is added to pendingBonus further down.
    if (out.bonusWin > 0) {
        out.bonusWin *= uniform(rng, 1, 3);
    }

    // Free-spin bookkeeping.
    out.freeWinBefore = session.freeWinGold;
    if (free) {
        session.freeSpinsLeft -= 1;
        session.freeWinGold += out.totalWin();
        if (id_ == kHoldWildMachine) {
            for (int x = 1; x <= kReels; ++x) {
                for (int y = 1; y <= rows_; ++y) {
                    // The window already includes the wilds held earlier, so this adds those that
                    // landed now. They stand from the next free spin on; this spin's heldWilds
                    // list still names only the earlier ones.
                    if (isWild(out.symbols[static_cast<std::size_t>(x - 1)][static_cast<std::size_t>(y - 1)])) {
                        session.heldWilds.insert(Cell{x, y});
                    }
                }
            }
        }
    }
    if (out.freeSpinsAwarded > 0) {
        // A paid spin starts a new series and clears what an earlier one left; wilds on the
        // starting spin are not held. The bet is stored with the series.
        if (!free) {
            session.freeSpinsLeft = out.freeSpinsAwarded;
            session.freeSpinsTotal = out.freeSpinsAwarded;
            session.freeWinGold = 0;
            out.freeWinBefore = 0;
            session.freeSpinBet = bet;
            session.heldWilds.clear();
            session.restoreMatrix = id_ == kDropWildMachine ? out.matrix : std::vector<int>{};
        } else {
            // The current spin has already been taken off. On the last spin of a series of 10, an
            // award of 10 takes the spins left from 0 to 10 and the total to 20, so the end check
            // below does not fire.
            session.freeSpinsLeft += out.freeSpinsAwarded;
            session.freeSpinsTotal += out.freeSpinsAwarded;
        }
    }
    // Copied before the end-of-series reset, so the reply to the last free spin still carries the
    // series total.
    out.freeSpinsLeft = session.freeSpinsLeft;
    out.freeSpinsTotal = session.freeSpinsTotal;
    out.allHeldWilds.assign(session.heldWilds.begin(), session.heldWilds.end());
    if (session.freeSpinsLeft > 0) {
        out.restoreMatrix = session.restoreMatrix;
    }
    if (free && session.freeSpinsLeft == 0) {
        // The series is over: nothing stays held or pending for the next one.
        session.heldWilds.clear();
        session.restoreMatrix.clear();
        session.freeSpinsTotal = 0;
        session.freeWinGold = 0;
    }
    session.pendingBonus += out.bonusWin;
    // Free spins leave the last paid bet alone, so entryFields() reports the bet of the latest
    // paid spin.
    if (!free) {
        session.lastTotalBet = totalBet;
    }
    session.lastMatrix = out.matrix;
    return out;
}

// Gives one pool per listed jackpot count, in ascending order, each the pay times the bet. Pays of
// 10 and 50 with a bet of 100 give 1000 and 5000; without a jackpot symbol the list is empty.
core::Value SlotMachine::jackpotPools(std::int64_t totalBet) const {
    core::Value pools = core::Value::list();
    if (const SymbolInfo* j = symbol(jackpotSymbol_)) {
        for (const auto& [count, value] : j->pays) {
            pools.push(value * totalBet);
        }
    }
    return pools;
}

// Optional fields are set only when they have something to say, so a plain losing spin has no
// line, free-spin, bonus or wild fields.
core::Value SlotMachine::replyFields(const SpinOutcome& out) const {
    core::Value r = core::Value::record();
    r.set("machineID", id_);
    r.set("winGold", out.totalWin());
    r.set("curMatrixList", intList(out.matrix));
    if (!out.lineWins.empty()) {
        core::Value lines = core::Value::list();
        for (const LineWin& w : out.lineWins) {
            lines.push(w.lineId);
        }
        r.set("winLineList", lines);
    }
    // The spin that starts a series also gets this record, with a win of 0, but not
    // totalFreeTimes, which only spins of the series carry. The last free spin still gets it with
    // 0 times left.
    if (out.freeSpin || out.freeSpinsLeft > 0) {
        r.set("freeSpinData", core::Value::record({{"freeSpinTimes", out.freeSpinsLeft},
                                                   {"freeWinGold", out.freeWinBefore}}));
    }
    if (out.freeSpin) {
        // Marks a spin of the series: the client adds this spin's win.
        r.set("totalFreeTimes", out.freeSpinsTotal > 0 ? out.freeSpinsTotal : 1);
    }
    if (out.bonusWin > 0) {
        r.set("bonusData", core::Value::record({{"bonusType", 1},
                                                {"count", out.bonusSymbols},
                                                {"totalBet", out.totalBet}}));
    }
    if (jackpotSymbol_ != 0) {
        r.set("jackPotGoldPoolList", jackpotPools(out.totalBet));
    }
    if (!out.restoreMatrix.empty()) {
        r.set("freeCurPosList", intList(out.restoreMatrix));
    }
    if (!out.heldWilds.empty()) {
        r.set("wildHoldList", cellList(out.heldWilds));
    }
    if (!out.builtWilds.empty()) {
        r.set("wildBuildList", cellList(out.builtWilds));
    }
    // This list includes wilds that landed on this spin, unlike wildHoldList, and is left out once
    // no free spin remains.
    if (id_ == kHoldWildMachine && !out.allHeldWilds.empty() && out.freeSpinsLeft > 0) {
        r.set("freeWildHoldList", cellList(out.allHeldWilds));
    }
    return r;
}

// Describes the machine as the session left it, so an unfinished free-spin series can be resumed.
// The session is not changed.
core::Value SlotMachine::entryFields(const MachineSession& session, Rng& rng) const {
    core::Value r = core::Value::record();
    r.set("machineID", id_);
    // A negative last bet leaves the field out, while 0 is still reported.
    if (session.lastTotalBet >= 0) {
        r.set("totalBet", session.lastTotalBet);
    }
    std::vector<int> matrix = session.lastMatrix;
    // With no earlier spin, a random window is shown. Only its matrix is used, so a bet of 0 is
    // enough, and since it is not stored, another entry before the first spin may show a different
    // one.
    if (matrix.empty()) {
        std::vector<int> stops;
        for (const auto& strip : strips_) {
            stops.push_back(uniform(rng, 1, static_cast<int>(strip.size())));
        }
        matrix = evaluateStops(stops, 0, {}).matrix;
    }
    r.set("winGold", 0);
    r.set("curMatrixList", intList(matrix));
    if (session.freeSpinsLeft > 0) {
        r.set("freeSpinData", core::Value::record({{"freeSpinTimes", session.freeSpinsLeft},
                                                   {"freeWinGold", session.freeWinGold}}));
        if (!session.restoreMatrix.empty()) {
            r.set("freeCurPosList", intList(session.restoreMatrix));
        }
        if (!session.heldWilds.empty()) {
            r.set("freeWildHoldList",
                  cellList(std::vector<Cell>(session.heldWilds.begin(), session.heldWilds.end())));
        }
    }
    if (jackpotSymbol_ != 0) {
        // Without a positive last bet the pools are sent as zeros, keeping the list's usual
        // length.
        r.set("jackPotGoldPoolList", jackpotPools(session.lastTotalBet > 0 ? session.lastTotalBet : 0));
    }
    return r;
}

}  // namespace fakeserver
