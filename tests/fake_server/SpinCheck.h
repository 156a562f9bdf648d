/*
 * The constructor copies one machine's strips, symbols and lines out of the tables, and the const
 * methods then work from those copies alone. lineWins() has symbolsOf() turn a flat matrix of
 * strip positions into symbol ids, then walks each line from the left reel and returns coins by
 * line id. Scatter, bonus and jackpot wins are not part of the result, so a caller comparing whole
 * payouts has to account for them separately. Five reels are built in; the row count comes from
 * the machine.
 */
#pragma once
// An evaluation of spin results written apart from the server's, straight
// from the table rows: the tests compare the server's line wins with it.

#include "core/Value.h"
#include "tools/fake_server/GameTables.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace spincheck {

inline std::string shippedConfigDir() { return std::string(SLOTS_SOURCE_DIR) + "/res/config"; }

// One machine's strips, lines and symbols, read once from the tables.
class Reference {
public:
    Reference(const fakeserver::GameTables& t, int machineId) {
        core::Value machine = t.row("dict_machine", machineId);
        rows_ = machine.getInt("max_row");
        // wild_ID is a list, and its first id is the one painted into cells that turn wild. Which
        // symbols act as wilds on a line is decided by symbol type instead.
        wild_ = machine.get("wild_ID").at(0).asInt();
        const core::Value reels = machine.get("reels");
        for (const core::Value& id : reels.items()) {
            std::vector<std::int64_t> strip;
            const core::Value ids = t.row("dict_reels", id).get("symbol_ids");
            for (const core::Value& s : ids.items()) {
                strip.push_back(s.asInt());
            }
            strips_.push_back(strip);
        }
        const core::Value symbols = t.rows("dict_symbol");
        for (const core::Value& s : symbols.items()) {
            std::int64_t id = s.getInt("symbol_id");
            types_[id] = s.getInt("symbol_type");
            const core::Value pays = s.get("mulitlist");
            for (const core::Value& pair : pays.items()) {
                pays_[id].emplace_back(pair.at(0).asInt(), pair.at(1).asInt());
            }
        }
        std::int64_t first = machine.get("used_lines").at(0).asInt();
        std::int64_t last = machine.get("used_lines").at(1).asInt();
        for (std::int64_t id = first; id <= last; ++id) {
            // Indexed by reel, so the order of the reel:row pairs in the cell does not matter:
            // 4:0|3:1 sets rowOf[4] to 0 and rowOf[3] to 1. Both numbers count from zero.
            std::vector<std::int64_t> rowOf(5, 0);
            const core::Value coords = t.row("dict_line", id).get("coordinate");
            for (const core::Value& c : coords.items()) {
                rowOf[static_cast<std::size_t>(c.at(0).asInt())] = c.at(1).asInt();
            }
            lines_[id] = rowOf;
        }
    }

    // The symbol ids shown by a flat matrix of strip positions: [reel][row].
    // Cells listed in `wildCells` ({x reel, y row}, 1-based) show the wild.
    std::vector<std::vector<std::int64_t>> symbolsOf(const core::Value& matrix,
                                                     const core::Value& wildCells = core::Value()) const {
        std::vector<std::vector<std::int64_t>> grid(5);
        for (std::size_t reel = 0; reel < 5; ++reel) {
            for (std::int64_t y = 0; y < rows_; ++y) {
                // The matrix runs reel by reel: with three rows, reel index 1 and y 2 read element
                // 5. Positions count from 1, hence the pos - 1 below, where at() throws for a
                // position outside the strip.
                std::int64_t pos = matrix.at(reel * static_cast<std::size_t>(rows_) + static_cast<std::size_t>(y)).asInt();
                grid[reel].push_back(strips_[reel].at(static_cast<std::size_t>(pos - 1)));
            }
        }
        // Applied after the grid is filled, so the wild replaces the strip's symbol: x 2, y 2
        // changes grid[1][1].
        for (const core::Value& c : wildCells.items()) {
            grid[static_cast<std::size_t>(c.getInt("x") - 1)][static_cast<std::size_t>(c.getInt("y") - 1)] = wild_;
        }
        return grid;
    }

    // Line id -> coins won, trying every ordinary symbol and the wild run on
    // each line and keeping the best.
    std::map<std::int64_t, std::int64_t> lineWins(const core::Value& matrix, std::int64_t totalBet,
                                                  const core::Value& wildCells = core::Value()) const {
        auto grid = symbolsOf(matrix, wildCells);
        // The bet is spread over all lines of the machine, not just the winning ones. The division
        // drops a remainder: 25 on two lines gives a line bet of 12.
        std::int64_t lineBet = totalBet / static_cast<std::int64_t>(lines_.size());
        auto typeOf = [&](std::int64_t s) {
            auto it = types_.find(s);
            return it == types_.end() ? -1 : it->second;
        };
        // Picks the pay entry with the largest count that the run reaches, whatever order the
        // pairs are in. With 3:10|4:20|5:50 a run of 4 gives 20, and a run of 2 gives 0.
        auto pay = [&](std::int64_t s, std::int64_t run) {
            std::int64_t best = 0, bestCount = 0;
            auto it = pays_.find(s);
            if (it != pays_.end()) {
                for (const auto& [count, value] : it->second) {
                    if (count <= run && count > bestCount) {
                        bestCount = count;
                        best = value;
                    }
                }
            }
            return best;
        };
        std::map<std::int64_t, std::int64_t> wins;
        for (const auto& [id, rowOf] : lines_) {
            std::int64_t cells[5];
            for (std::size_t c = 0; c < 5; ++c) {
                cells[c] = grid[c][static_cast<std::size_t>(rowOf[c])];
            }
            std::int64_t best = 0;
            int wildRun = 0;
            // Type 1 marks a wild. The leading wilds are paid from the pay table of the first
            // cell's symbol.
            while (wildRun < 5 && typeOf(cells[wildRun]) == 1) {
                ++wildRun;
            }
            if (wildRun > 0) {
                best = pay(cells[0], wildRun);
            }
            for (const auto& [target, type] : types_) {
                // Only type 0 symbols are collected along a line. Any other type except the wild
                // ends the run.
                if (type != 0) {
                    continue;
                }
                int run = 0;
                while (run < 5 && (cells[run] == target || typeOf(cells[run]) == 1)) {
                    ++run;
                }
                // A run no longer than the wild run consists of wilds alone and is already paid
                // above; without this test it would also count for every ordinary symbol. For
                // wild, wild, wild, 2, 2 the run for symbol 2 is 5, so its pay competes with that
                // of three wilds and the higher one stays.
                if (run > wildRun) {
                    best = std::max(best, pay(target, run));
                }
            }
            // Lines that pay nothing get no entry, so the size of the map is the number of winning
            // lines.
            if (best > 0) {
                wins[id] = best * lineBet;
            }
        }
        return wins;
    }

private:
    std::int64_t rows_ = 3;
    std::int64_t wild_ = 0;
    std::vector<std::vector<std::int64_t>> strips_;
    std::map<std::int64_t, std::int64_t> types_;
    // Symbol id to its (run length, multiplier) pairs; the multiplier applies to the line bet.
    std::map<std::int64_t, std::vector<std::pair<std::int64_t, std::int64_t>>> pays_;
    std::map<std::int64_t, std::vector<std::int64_t>> lines_;
};

}  // namespace spincheck
