/*
 * Reads symbol rows in order off a circular strip and swaps in the stop rows once reading reaches
 * the first of them. Filling numbers the rows, the sequential reads share one cursor, and wrap
 * keeps that cursor in 1..length. A stop runs in order: setCurMatrixList stores checked positions,
 * resetCurPos moves the cursor back to leave room for a filler screen, and getNextCardList then
 * recognises the result by its first row.
 */
#include "app/game/slots/SlotInfo.h"

#include "app/base/Debug.h"
#include "app/data/Cells.h"
#include "app/data/ConfigDataCenter.h"

namespace app {

namespace {

// Gives matrix() something with static lifetime to refer to while the optional holds no list.
const std::vector<std::int64_t>& noPositions() {
    static const std::vector<std::int64_t> none;
    return none;
}

} // namespace

SlotInfo::SlotInfo(std::int64_t playType) : type(playType) {}

// Numbering continues from the current length, so a second fill without clear extends the strip.
void SlotInfo::fill(const core::Value& ids) {
    const core::Value list = ids;
    for (const core::Value& id : list.items()) {
        core::Value row = ConfigDataCenter::getData("dict_symbol", id);
        if (!row.isRecord()) {
            // The index stays taken so the server's stop positions keep
            // meaning the same rows; the stand-in draws no icon.
            Debug::logError("SlotInfo.fill: no dict_symbol row for id %s; an empty row stands in", id);
            row = core::Value::record({{"symbol_id", id}, {"symbol_type", 0}, {"res_name", ""}});
        }
        ++length;
        row.set("pos", length);
        cardList.push_back(row);
    }
}

void SlotInfo::clear() {
    cardList.clear();
    length = 0;
    curIndex = 0;
}

core::Value SlotInfo::getCardConfByIndex(std::int64_t index) const {
    if (index < 1 || index > length)
        return {};
    return cardList[static_cast<std::size_t>(index - 1)].clone();
}

core::Value SlotInfo::getCardConfAndResetIndex(std::int64_t index) {
    core::Value row = getCardConfByIndex(index);
    if (row.isRecord())
        curIndex = index;
    return row;
}

// In C++ % keeps the dividend's sign, hence the second + length and %: with 5 rows, from 2 and
// steps -4 give -3, then 2, then index 3. length must not be 0, so callers rule out an empty strip
// first.
std::int64_t SlotInfo::wrap(std::int64_t from, std::int64_t steps) const {
    // from may be 0 (before the first row) or any value a reset computed.
    const std::int64_t zeroBased = ((from - 1 + steps) % length + length) % length;
    return zeroBased + 1;
}

core::Value SlotInfo::getNextCardConf() {
    if (length == 0)
        return {};
    curIndex = wrap(curIndex, 1);
    return getCardConfByIndex(curIndex);
}

core::Value SlotInfo::getCardConfNoWild() const {
    // Steps 1 to length reach the row under the cursor last; an empty strip skips the loop and so
    // the division in wrap.
    for (std::int64_t step = 1; step <= length; ++step) {
        const core::Value& row = cardList[static_cast<std::size_t>(wrap(curIndex, step) - 1)];
        if (row.getInt("symbol_type") == 0)
            return row.clone();
    }
    return {};
}

SlotInfo::Screen SlotInfo::getNextCardList(std::int64_t count) {
    Screen screen;
    if (length == 0)
        return screen;
    for (std::int64_t i = 0; i < count; ++i) {
        curIndex = wrap(curIndex, 1);
        // The strip's own rows: the cells that show them take their copies.
        screen.rows.push_back(cardList[static_cast<std::size_t>(curIndex - 1)]);
    }
    if (!hasMatrix() || screen.rows.empty())
        return screen;

    // With stops 4, 5, 6 and the cursor at 3, a three-row read starts at 4 and matches; a read
    // starting at 3 does not, although it contains row 4.
    const std::int64_t firstPos = screen.rows.front().getInt("pos");
    const std::int64_t resultPos = curMatrixList->front();
    if (firstPos == resultPos) {
        screen.rows = getCurMatrixList();
        curIndex = curMatrixList->back();
        screen.isResult = true;
    }
    // This flag steers only the log: after resetCurPos hits and misses are reported until the
    // first hit.
    if (hasResetCurPos) {
        if (screen.isResult) {
            hasResetCurPos = false;
            Debug::log("find position.first position = %d, result pos = %d", firstPos, resultPos);
        } else {
            Debug::log("not find position.first position = %d, result pos = %d", firstPos, resultPos);
        }
    }
    return screen;
}

std::vector<core::Value> SlotInfo::getCurMatrixList() const {
    std::vector<core::Value> rows;
    for (std::int64_t pos : matrix())
        rows.push_back(getCardConfByIndex(pos));
    return rows;
}

bool SlotInfo::setCurMatrixList(const core::Value& positions) {
    if (!positions.isList()) {
        Debug::logError("SlotInfo.setCurMatrixList: stop positions are not a list: %s", positions);
        return false;
    }
    // Collected apart so that a bad entry late in the list leaves the stored positions whole. An
    // empty list passes and counts as no positions in hasMatrix.
    std::vector<std::int64_t> taken;
    for (const core::Value& entry : positions.items()) {
        std::optional<std::int64_t> pos = cells::wholeNumber(entry);
        if (!pos || *pos < 1 || *pos > length) {
            Debug::logError("SlotInfo.setCurMatrixList: stop position %s is outside the strip of %d rows; "
                            "positions refused",
                            entry, length);
            return false;
        }
        taken.push_back(*pos);
    }
    curMatrixList = std::move(taken);
    return true;
}

void SlotInfo::cleanMatrixList() {
    curMatrixList = std::vector<std::int64_t>{};
}

const std::vector<std::int64_t>& SlotInfo::matrix() const {
    return curMatrixList ? *curMatrixList : noPositions();
}

bool SlotInfo::resetCurPos(std::int64_t rowsPerScreen) {
    if (!hasMatrix() || length == 0) {
        Debug::logError("SlotInfo.resetCurPos: no stop positions to aim at");
        return false;
    }
    hasResetCurPos = true;
    // With 10 rows, a first stop of 4 and 3 rows per screen the cursor lands on 10: the filler
    // takes 1 to 3 and the next screen starts at 4.
    const std::int64_t first = curMatrixList->front();
    // The row just before the filler screen; wrapped however short the strip.
    curIndex = wrap(first, -1 - rowsPerScreen);
    Debug::log("resetCurPos, self.curIndex = %d, result = %d", curIndex, first);
    return true;
}

std::int64_t SlotInfo::getStopPos() const {
    return hasMatrix() ? curMatrixList->front() : 0;
}

} // namespace app
