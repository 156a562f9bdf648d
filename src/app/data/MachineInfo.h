#pragma once
// The machine the player has entered: its id, the reel options the reel
// engine is built with, the strips of its five reels, and the bet range
// with the current bet.
//
// A bet id names a dict_bet row whose bet_max is the bet per line; the total
// bet of an id is that bet_max times the `line` option. The range is
// [min_bet, max_bet]: the machine's own bounds, or bet 1 up to the highest
// bet the player's level unlocks. The current bet always lies inside the
// range: a bet restored from the entry reply, carried over from the machine
// played before or left from a lower range is brought to the nearest bound,
// so a spin never stakes a bet the player has not unlocked.
//
// The strips are read from dict_reels once per machine entry, with the
// dict_symbol type of every position, and kept until the next entry (or
// until `reels` is changed), so a spin checks its result without going back
// to the tables.
//
// A bet id without a dict_bet row, a machine without a dict_machine row and
// a level without a user_level row are logged and never fail: a missing bet
// row counts as a total bet of 0, and a machine without its row has no reels
// (its options go back to their starting values).

#include "app/data/IBaseInfo.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app {

class UserInfo;

class MachineInfo : public IBaseInfo {
public:
    // The symbol atlas of reels whose machine package names none.
    static constexpr const char* kDefaultSymbolsPlist = "slots/common_symbols.plist";

    // A reel's strip as results are checked against it.
    struct ReelStrip {
        core::Value symbols;              // the dict_symbol ids in strip order (a list)
        std::vector<std::int64_t> types;  // symbol_type of each position; kNoSymbolRow without a row

        static constexpr std::int64_t kNoSymbolRow = -1;
        // The strip of these ids with their types read from dict_symbol.
        static ReelStrip read(const core::Value& symbols);
    };

    // `user` is the player whose level bounds the bet; without one the level
    // reads as 0.
    explicit MachineInfo(std::weak_ptr<const UserInfo> user = {});

    // Machine entry from the "user.machineDataResp" payload: the machine,
    // its options and strips, the range, and the bet restored from totalBet.
    // False (model unchanged) when the payload names no machine.
    bool fillData(const core::Value& data) override;
    // {machineID} of the entered machine; empty before the first entry.
    core::Value getData() const { return data; }
    // The reel state set and the symbol atlas for reels built from now on.
    void setup(const std::string& fsmName, const std::string& symbols_plist);

    std::int64_t getCurBetGold() const;
    // One bet down (below min_bet wraps to max_bet); the new total bet.
    std::int64_t getPreBetGold();
    // One bet up (above max_bet wraps to min_bet); the new total bet.
    std::int64_t getNextBetGold();
    // The highest bet; its total bet.
    std::int64_t getMaxBetGold();
    // The total bet of bet id `bet`; the current bet stays.
    std::int64_t getBetGold(std::int64_t bet) const;

    std::size_t getCols() const { return reels.size(); }
    std::int64_t getRows() const;
    // The model's own options record (not a copy).
    core::Value getOptions() const { return options; }

    // Recomputes min_bet and max_bet for the entered machine and the
    // player's level; the current bet moves only when it falls outside.
    void initBetRangeByLevel();

    // The bet range of machine `machineID` for a player of `level`, whether
    // or not that machine is the one entered: the machine's own bounds
    // (min_bet and max_bet of its row when above 0), else bet 1 up to the
    // highest bet the level unlocks (bet_id of its user_level row); max is
    // never below min. A missing level row is logged and unlocks nothing
    // beyond min.
    struct BetRange {
        std::int64_t min_bet = 1;
        std::int64_t max_bet = 1;
    };
    static BetRange betRangeFor(std::int64_t machineID, std::int64_t level);
    // The pay lines machine `machineID` plays (its used_lines), 20 when its
    // row gives no usable pair.
    static std::int64_t linesOf(std::int64_t machineID);
    // The machine the lobby promotes: the first of the rows 1 to 6 with
    // recommend 1, else machine 6.
    static std::int64_t promotedMachineID();

    void destroy() override;

    // The entered machine's id, or 0.
    std::int64_t machineID() const;
    // The strip of reel `reel` (1 = the first): its dict_symbol ids in strip
    // order (a copy the caller owns), or absent when the reel or its
    // dict_reels row is missing.
    core::Value getReelStrip(std::size_t reel) const;
    // The kept strip of reel `reel`, or null when getReelStrip would give
    // absent. Valid until the next machine entry or change of `reels`.
    const ReelStrip* reelStrip(std::size_t reel) const;

    core::Value data;
    core::Value options;
    std::vector<std::int64_t> reels;
    std::int64_t min_bet = 0;
    std::int64_t max_bet = 0;
    std::int64_t cur_bet = 0;

private:
    void fillOptions(const core::Value& row);
    void keepBetInRange();
    std::int64_t lines() const;

    std::weak_ptr<const UserInfo> user_;
    // The strips of `stripsOf_` (the reels they were read for); read on
    // first use after an entry.
    mutable std::vector<std::optional<ReelStrip>> strips_;
    mutable std::vector<std::int64_t> stripsOf_;
    mutable bool stripsRead_ = false;
};

} // namespace app
