#pragma once
// SlotInfo: one reel's strip, a fixed circular list of symbol rows, and the
// stop positions of the spin being played on it.
//
// Rows are dict_symbol records, each the strip's own copy with `pos` added
// (its 1-based index on the strip), so marking or extending a row that the
// strip hands out never reaches a row held elsewhere: everything handed out
// is a copy.
//
// The cursor is the index of the row handed out last (0 before the first);
// screens are taken from the row after it and wrap from the last row to
// row 1. All cursor arithmetic is modular, so a strip no longer than a
// screen (or of a single row) serves as well as a long one.
//
// Stop positions are refused unless every entry is a whole number inside the
// strip: a refused list is logged and the previous positions stay, so no row
// of a result can be missing.

#include "core/Value.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace app {

class SlotInfo {
public:
    // A screen of rows as the strip hands it out.
    struct Screen {
        std::vector<core::Value> rows; // bottom row first
        bool isResult = false;         // the rows are the stop rows
    };

    explicit SlotInfo(std::int64_t type = 0);

    // Appends the dict_symbol row of each id in order. An id without a row
    // is logged and gets an empty stand-in row (no icon, symbol_type 0), so
    // every index holds a row and later indices keep their meaning.
    void fill(const core::Value& ids);
    void clear();

    // A copy of the row at a strip index; absent outside 1..length.
    core::Value getCardConfByIndex(std::int64_t index) const;
    // The same, and the cursor is placed on that index (when it is valid).
    core::Value getCardConfAndResetIndex(std::int64_t index);
    // Advances the cursor by one and returns a copy of that row (absent for
    // an empty strip).
    core::Value getNextCardConf();
    // The first normal symbol (symbol_type 0) after the cursor, searching
    // once around the strip; the cursor stays. Absent when there is none.
    core::Value getCardConfNoWild() const;
    // The next `count` rows. When stop positions are set and the first row
    // taken is the first stop position, the screen is the result: the rows
    // are the stop rows and the cursor goes to the last stop position.
    Screen getNextCardList(std::int64_t count = 1);

    // Copies of the rows at the stop positions, bottom first; empty while
    // none are set.
    std::vector<core::Value> getCurMatrixList() const;
    // Takes a list of strip indices as the stop positions. False (logged,
    // positions unchanged) when it is not a list or an entry is not a whole
    // number in 1..length.
    bool setCurMatrixList(const core::Value& positions);
    void cleanMatrixList();
    bool hasMatrix() const { return curMatrixList && !curMatrixList->empty(); }
    const std::vector<std::int64_t>& matrix() const;

    // Places the cursor so that the next screen of `rowsPerScreen` rows ends
    // just below the first stop position and the screen after it is the
    // result. Needs stop positions: without them (or on an empty strip) the
    // cursor stays and false is returned.
    bool resetCurPos(std::int64_t rowsPerScreen = 0);
    // The first stop position, 0 when there is none.
    std::int64_t getStopPos() const;

    std::int64_t getType() const { return type; }
    std::int64_t getLength() const { return length; }
    std::int64_t getCurIndex() const { return curIndex; }

    std::int64_t type = 0;
    std::vector<core::Value> cardList; // index 0 holds strip row 1
    std::int64_t length = 0;
    std::int64_t curIndex = 0;
    std::optional<std::vector<std::int64_t>> curMatrixList;
    bool hasResetCurPos = false;

private:
    // The strip index `steps` rows after `from` (1..length).
    std::int64_t wrap(std::int64_t from, std::int64_t steps) const;
};

} // namespace app
