#pragma once
// An evaluation of spin results written apart from the server's, straight
// from the table rows: the tests compare the server's line wins with it.

#include "core/Value.h"
#include "tools/fake_server/GameTables.h"

#include <cstdint>
#include <map>
#include <string>

namespace spincheck {

inline std::string shippedConfigDir() { return std::string(SLOTS_SOURCE_DIR) + "/res/config"; }

// The symbol ids shown by a flat matrix of strip positions: [reel][row].
// Cells listed in `wildCells` ({x reel, y row}, 1-based) show the machine's wild.
inline std::vector<std::vector<std::int64_t>> symbolsOf(const fakeserver::GameTables& t, int machineId,
                                                       const core::Value& matrix,
                                                       const core::Value& wildCells = core::Value()) {
    core::Value machine = t.row("dict_machine", machineId);
    std::int64_t rows = machine.getInt("max_row");
    std::vector<std::vector<std::int64_t>> grid(5);
    for (std::size_t reel = 0; reel < 5; ++reel) {
        core::Value strip = t.row("dict_reels", machine.get("reels").at(reel)).get("symbol_ids");
        for (std::int64_t y = 0; y < rows; ++y) {
            std::int64_t pos = matrix.at(reel * static_cast<std::size_t>(rows) + static_cast<std::size_t>(y)).asInt();
            grid[reel].push_back(strip.at(static_cast<std::size_t>(pos - 1)).asInt());
        }
    }
    for (const core::Value& c : wildCells.items()) {
        grid[static_cast<std::size_t>(c.getInt("x") - 1)][static_cast<std::size_t>(c.getInt("y") - 1)] =
            machine.get("wild_ID").at(0).asInt();
    }
    return grid;
}

// Line id -> coins won, for a total bet, trying every ordinary symbol and
// the wild run on each line and keeping the best.
inline std::map<std::int64_t, std::int64_t> lineWins(const fakeserver::GameTables& t, int machineId,
                                                     const core::Value& matrix, std::int64_t totalBet,
                                                     const core::Value& wildCells = core::Value()) {
    core::Value machine = t.row("dict_machine", machineId);
    auto grid = symbolsOf(t, machineId, matrix, wildCells);
    std::int64_t first = machine.get("used_lines").at(0).asInt();
    std::int64_t last = machine.get("used_lines").at(1).asInt();
    std::int64_t lineBet = totalBet / (last - first + 1);
    auto typeOf = [&](std::int64_t s) { return t.row("dict_symbol", s).getInt("symbol_type"); };
    auto pay = [&](std::int64_t s, std::int64_t run) {
        std::int64_t best = 0, bestCount = 0;
        const core::Value pays = t.row("dict_symbol", s).get("mulitlist");
        for (const core::Value& pair : pays.items()) {
            if (pair.at(0).asInt() <= run && pair.at(0).asInt() > bestCount) {
                bestCount = pair.at(0).asInt();
                best = pair.at(1).asInt();
            }
        }
        return best;
    };
    std::map<std::int64_t, std::int64_t> wins;
    for (std::int64_t id = first; id <= last; ++id) {
        std::int64_t cells[5] = {};
        const core::Value coords = t.row("dict_line", id).get("coordinate");
        for (const core::Value& c : coords.items()) {
            cells[c.at(0).asInt()] = grid[static_cast<std::size_t>(c.at(0).asInt())][static_cast<std::size_t>(c.at(1).asInt())];
        }
        std::int64_t best = 0;
        int wildRun = 0;
        while (wildRun < 5 && typeOf(cells[wildRun]) == 1) {
            ++wildRun;
        }
        if (wildRun > 0) {
            best = pay(cells[0], wildRun);
        }
        for (std::int64_t target = 1; target <= 30; ++target) {
            if (!t.row("dict_symbol", target).isRecord() || typeOf(target) != 0) {
                continue;
            }
            int run = 0;
            while (run < 5 && (cells[run] == target || typeOf(cells[run]) == 1)) {
                ++run;
            }
            if (run > wildRun) {
                best = std::max(best, pay(target, run));
            }
        }
        if (best > 0) {
            wins[id] = best * lineBet;
        }
    }
    return wins;
}

}  // namespace spincheck
