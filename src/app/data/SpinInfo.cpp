/*
 * Turns a server reply into the spin result the game shows. fillData first checks both matrices
 * against the strips of the reels, changes the result model once they pass, then runs the setters
 * in a fixed order, because the free-spin step reads the stop lists and the restore step reads the
 * free-spin count. The symbol counters and win classes work later from that stored state, with
 * rows and total bet asked from the machine model at the time of the call. Strip lookups go
 * through a Strips object built per check.
 */
#include "app/data/SpinInfo.h"

#include "app/data/Cells.h"
#include "app/data/ConfigDataCenter.h"
#include "app/data/MachineInfo.h"
#include "app/base/Debug.h"

#include <algorithm>
#include <optional>

namespace app {

namespace {

// The Strips class in the header sizes its arrays and bounds reel() with a literal 5, so a change
// here has to be made there too.
constexpr std::size_t kReels = 5;
constexpr const char* kMachineEntryReply = "user.machineDataResp";

// The 0-based strip index of 1-based position `pos`, or nothing when it is
// off the strip.
std::optional<std::size_t> indexOnStrip(const MachineInfo::ReelStrip* strip, const core::Value& pos) {
    // Positions count from 1: on a strip of 30, position 1 gives index 0 and 30 gives 29, while 0
    // and 31 give nothing. The test for values below 1 must come before the subtraction, or 0
    // would wrap to a huge index.
    std::optional<std::int64_t> p = cells::wholeNumber(pos);
    if (!strip || !p || *p < 1 || static_cast<std::size_t>(*p) > strip->types.size()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(*p - 1);
}

// A field of a record seen in place, absent when missing; valid while the
// record holds it unchanged.
const core::Value kAbsent;

// Returns a reference, either into the record or to the shared kAbsent, so the record passed in
// must outlive the result.
inline const core::Value& fieldOf(const core::Value& record, std::string_view key) {
    const core::Value* v = record.find(key);
    return v ? *v : kAbsent;
}

// Whether the symbol at position `pos` has a dict_symbol row of this kind.
bool isKind(const MachineInfo::ReelStrip* strip, const core::Value& pos, int kind) {
    // The kNoSymbolRow test keeps a symbol without a row from matching, even if a caller asked for
    // a kind equal to that marker.
    auto i = indexOnStrip(strip, pos);
    return i && strip->types[*i] != MachineInfo::ReelStrip::kNoSymbolRow && strip->types[*i] == kind;
}

} // namespace

SpinInfo::SpinInfo(std::weak_ptr<const MachineInfo> machine)
    : data(core::Value::record()),
      stopDataList(core::Value::list()),
      jackpotDataList(core::Value::list()),
      dropStopDataList(core::Value::list()),
      machine_(std::move(machine)) {}

// With size 3, reel 2 takes items 3 to 5 (counted from 0). Both ends are clamped to the list, so 7
// items split into reels of 3, 3, 1, 0 and 0 rather than reading past the end. A size of 0 or less
// gives five empty reels.
core::Value SpinInfo::calStopDataList(const core::Value& curMatrixList, std::int64_t size) {
    if (!curMatrixList.isList()) {
        return core::Value::list();
    }
    std::size_t rows = size > 0 ? static_cast<std::size_t>(size) : 0;
    const core::ValueList& items = curMatrixList.items();
    core::ValueList reels;
    reels.reserve(kReels);
    for (std::size_t r = 0; r < kReels; ++r) {
        core::ValueList reel;
        const std::size_t first = std::min(r * rows, items.size());
        const std::size_t last = std::min(first + rows, items.size());
        reel.assign(items.begin() + static_cast<std::ptrdiff_t>(first), items.begin() + static_cast<std::ptrdiff_t>(last));
        reels.push_back(core::Value::list(std::move(reel)));
    }
    return core::Value::list(std::move(reels));
}

// Falls back to 3 rows when the machine model is gone or was never given.
std::int64_t SpinInfo::rows() const {
    auto machine = machine_.lock();
    return machine ? machine->getRows() : 3;
}

std::int64_t SpinInfo::totalBet() const {
    auto machine = machine_.lock();
    return machine ? machine->getCurBetGold() : 0;
}

std::int64_t SpinInfo::winGold() const { return cells::intOr(fieldOf(data, "winGold"), 0); }

SpinInfo::Strips::Strips(const SpinInfo& spin) {
    // An installed source replaces the machine's strips completely. The pointers then aim into
    // this object's own sourced_ array, so a copied Strips would still point at the first one. A
    // reel whose source gives no list keeps its null pointer.
    if (spin.stripSource_) {
        for (std::size_t r = 1; r <= kReels; ++r) {
            sourced_[r - 1] = MachineInfo::ReelStrip::read(spin.stripSource_(r));
            if (sourced_[r - 1].symbols.isList()) {
                reels_[r - 1] = &sourced_[r - 1];
            }
        }
        return;
    }
    // The lock is kept as a member because reels_ points into strips owned by the machine, which
    // must stay alive as long as this object.
    machine_ = spin.machine_.lock();
    if (machine_) {
        for (std::size_t r = 1; r <= kReels; ++r) {
            reels_[r - 1] = machine_->reelStrip(r);
        }
    }
}

// Stops at the first fault and describes it in `error`, starting with the field name so the log
// tells which of the two matrices was refused.
bool SpinInfo::checkMatrix(const core::Value& matrix, const char* name, const Strips& strips,
                           std::string& error) const {
    if (!matrix.isList()) {
        error = std::string(name) + " is not a list";
        return false;
    }
    std::int64_t size = rows();
    std::size_t expected = kReels * static_cast<std::size_t>(size > 0 ? size : 0);
    // A machine of 4 rows needs 20 positions. The size test is separate because with 0 rows an
    // empty matrix would match the expected count of 0.
    if (size < 1 || matrix.size() != expected) {
        error = std::string(name) + " holds " + std::to_string(matrix.size()) + " positions, the machine shows " +
                std::to_string(expected);
        return false;
    }
    const core::ValueList& items = matrix.items();
    for (std::size_t r = 1; r <= kReels; ++r) {
        const MachineInfo::ReelStrip* reelStrip = strips.reel(r);
        if (!reelStrip || reelStrip->types.empty()) {
            error = std::string(name) + ": reel " + std::to_string(r) + " has no strip";
            return false;
        }
        for (std::size_t j = 0; j < static_cast<std::size_t>(size); ++j) {
            // The matrix is flat, reel after reel: with 3 rows, reel 2 starts at item 3.
            const core::Value& item = items[(r - 1) * static_cast<std::size_t>(size) + j];
            if (!indexOnStrip(reelStrip, item)) {
                error = std::string(name) + ": position " + item.toString() + " of reel " + std::to_string(r) +
                        " is outside its strip of " + std::to_string(reelStrip->types.size());
                return false;
            }
        }
    }
    return true;
}

bool SpinInfo::fillData(const core::Value& payload) {
    const core::Value* name = payload.find("messageType");
    const std::string_view replyName = name ? name->asStringView() : std::string_view();
    bool machineEntry = replyName == kMachineEntryReply;
    if (machineEntry) {
        // Has to run before setFreeSpinData, so that free spins brought by an entry reply start a
        // series from Val_None instead of continuing the state of the machine played before.
        resetFreeSpin();
    }

    std::string error;
    bool ok = payload.isRecord();
    if (!ok) {
        error = "the reply is not a record";
    }
    // Read in place: the checks run before the model changes.
    const core::Value& matrix = fieldOf(payload, "curMatrixList");
    const core::Value& freeCurPosList = fieldOf(payload, "freeCurPosList");
    std::optional<Strips> strips;
    // Builds the strips on first use and shares them between the two matrix checks, so an
    // installed source is asked once per reel here, and not at all when the reply has no matrix to
    // check.
    auto stripsOnce = [&]() -> const Strips& {
        if (!strips) {
            strips.emplace(*this);
        }
        return *strips;
    };
    if (ok && matrix.isAbsent()) {
        ok = machineEntry;
        if (!ok) {
            error = "no curMatrixList";
        }
    } else if (ok) {
        ok = checkMatrix(matrix, "curMatrixList", stripsOnce(), error);
    }
    // Skipped after an earlier fault, so the first error is the one reported.
    if (ok && !freeCurPosList.isAbsent()) {
        ok = checkMatrix(freeCurPosList, "freeCurPosList", stripsOnce(), error);
    }
    if (!ok) {
        lastError_ = error;
        Debug::error("SpinInfo: refused " + std::string(replyName.empty() ? std::string_view("reply") : replyName) +
                     ": " + error);
        return false;
    }
    lastError_.clear();

    // The clone gives the model its own record, so the default winGold set below does not show up
    // in the caller's payload.
    data = payload.clone();
    if (!data.has("winGold")) {
        data.set("winGold", 0);
    }
    // The setters read the model's own record and leave it as it is.
    setStopDatList(fieldOf(data, "curMatrixList"));
    // Needs data and stopDataList from this same reply: a running series counts the new scatters,
    // and a starting one may save the new matrix.
    setFreeSpinData(fieldOf(data, "freeSpinData"));
    setBonusData(fieldOf(data, "bonusData"));
    setJackpotData(fieldOf(data, "jackPotGoldPoolList"));
    // Must follow setFreeSpinData, since it tests the freeSpinTimes that call has just stored.
    setDropFreeSpinStopDatList(fieldOf(data, "freeCurPosList"));
    return true;
}

void SpinInfo::setStopDatList(const core::Value& curMatrixList) { stopDataList = calStopDataList(curMatrixList, rows()); }

SpinInfo::FreeSpinState SpinInfo::setFreeSpinData(const core::Value& reply) {
    // A reply without a free-spin record counts as 0 spins left, which ends a running series.
    core::Value input = reply.isRecord() ? reply : core::Value::record({{"freeSpinTimes", 0}, {"freeWinGold", 0}});
    std::int64_t t = cells::intOr(fieldOf(input, "freeSpinTimes"), 0);
    if (t < 0) {
        Debug::error("SpinInfo: negative freeSpinTimes " + std::to_string(t) + " read as 0");
        t = 0;
    }

    // A plain series runs Val_None, Val_Start, Val_Going, Val_Finish: replies with 2, 1 and 0
    // spins left give the last three in turn. A further reply with 0 falls back to this Val_None.
    FreeSpinState next = FreeSpinState::Val_None;
    switch (freeSpinData.state) {
    case FreeSpinState::Val_None:
    case FreeSpinState::Val_Finish:
        // A series straight after the last one is a new series like any
        // other: its restore matrix is its own, not the last series'.
        if (t > 0) {
            saveDropFreeSpinStopDatList();
            next = FreeSpinState::Val_Start;
        }
        break;
    case FreeSpinState::Val_Start:
    case FreeSpinState::Val_Start_Going:
        next = t > 0 ? FreeSpinState::Val_Going : FreeSpinState::Val_Finish;
        break;
    case FreeSpinState::Val_Going:
        if (t == 0) {
            next = FreeSpinState::Val_Finish;
        } else if (calScatterCount() > 2) {
            next = FreeSpinState::Val_Start_Going;
            // Uses the count of the previous reply, so it must come before freeSpinTimes is
            // overwritten below.
            freeSpinData.addFreeSpinTimes = t - freeSpinData.freeSpinTimes;
        } else {
            next = FreeSpinState::Val_Going;
        }
        break;
    }

    // With no spins left the amounts are not reset, so totalGold can still be classified once the
    // series has finished.
    if (t > 0) {
        std::int64_t gold = cells::intOr(fieldOf(input, "freeWinGold"), 0);
        freeSpinData.totalGold = gold;
        freeSpinData.freeWinGold = gold;
    }
    if (const core::Value* total = data.find("totalFreeTimes")) {
        freeSpinData.totalTimes = cells::intOr(*total, 0);
        // Only the label amount grows: a freeWinGold of 500 with a winGold of 40 shows 540, while
        // totalGold stays 500.
        freeSpinData.freeWinGold += winGold();
    }
    freeSpinData.freeSpinTimes = t;
    freeSpinData.state = next;

    // A dump of the reply's record: written with the value dumps only.
    if (Debug::willWrite(Debug::Line::Dump)) {
        core::Value::DumpOptions oneLine;
        oneLine.indent = 0;
        Debug::info("SpinInfo.setFreeSpinData " + input.dump(oneLine) + " -> " +
                    CommonDefine::freeSpinStateName(next));
    }
    // The cached flags derive from the state, so they are refreshed after it is stored.
    refreshFlags();
    return next;
}

// Presence alone decides: an empty bonus record still sets the flag.
void SpinInfo::setBonusData(const core::Value& bonusData) { hasBonus = !bonusData.isAbsent(); }

void SpinInfo::setJackpotData(const core::Value& jackPotGoldPoolList) {
    jackpotDataList = jackPotGoldPoolList.isList() ? jackPotGoldPoolList : core::Value::list();
}

void SpinInfo::setDropFreeSpinStopDatList(const core::Value& freeCurPosList) {
    // Otherwise the stored matrix stays, so the reply that ends the series leaves it in place for
    // the restore.
    if (freeSpinData.freeSpinTimes > 0 && freeCurPosList.isList()) {
        dropStopDataList = calStopDataList(freeCurPosList, rows());
    }
}

void SpinInfo::saveDropFreeSpinStopDatList() {
    if (!data.has("freeCurPosList")) {
        // When the reply has its own freeCurPosList, setDropFreeSpinStopDatList stores that one
        // later in the same fill.
        dropStopDataList = calStopDataList(data.get("curMatrixList"), rows());
    }
}

void SpinInfo::resetFreeSpin() {
    freeSpinData = FreeSpinRecord{};
    dropStopDataList = core::Value::list();
    refreshFlags();
}

void SpinInfo::refreshFlags() {
    hasFreeSpin = checkFreeSpin();
    hasFreeSpinGoing = checkFreeSpinGoing();
}

bool SpinInfo::checkFreeSpin() const { return freeSpinData.state != FreeSpinState::Val_None; }

bool SpinInfo::checkFreeSpinGoing() const {
    // Val_Start is left out, so the reply that triggers a series has free spins but none going
    // yet; Val_Finish still counts as going.
    FreeSpinState s = freeSpinData.state;
    return s == FreeSpinState::Val_Start_Going || s == FreeSpinState::Val_Going || s == FreeSpinState::Val_Finish;
}

bool SpinInfo::isWin() const {
    // Judged by the winning lines, not by winGold.
    core::Value lines = data.get("winLineList");
    return lines.isList() && !lines.empty();
}

// Every class needs a positive amount, so a win of 0 is in none of them
// even when the total bet cannot be had (a bet without its table row).
bool SpinInfo::isMegaWin() const {
    // With a total bet of 100, a win of 1000 or more is mega, 500 to 999 is big and 1 to 499 is
    // small.
    std::int64_t w = winGold();
    return w > 0 && w >= 10 * totalBet();
}

bool SpinInfo::isBigWin() const {
    std::int64_t w = winGold();
    std::int64_t b = totalBet();
    return w > 0 && w >= 5 * b && w < 10 * b;
}

bool SpinInfo::isSmallWin() const {
    std::int64_t w = winGold();
    return w > 0 && w < 5 * totalBet();
}

bool SpinInfo::isFreeSpinMegaWin() const {
    // Reads totalGold, not the label amount in freeWinGold.
    std::int64_t g = freeSpinData.totalGold;
    return g > 0 && g >= 10 * totalBet();
}

bool SpinInfo::isFreeSpinBigWin() const {
    std::int64_t g = freeSpinData.totalGold;
    std::int64_t b = totalBet();
    return g > 0 && g >= 5 * b && g < 10 * b;
}

std::int64_t SpinInfo::calScatterCount() const {
    const core::Value& held = fieldOf(data, "wildHoldList");
    auto isHeld = [&held](std::int64_t reel, std::int64_t row) {
        for (const core::Value& cell : held.items()) {
            // Cells count reels and rows from 1, so a missing x or y, read as 0, matches nothing.
            // A held cell of x 2, y 1 hides a scatter on the first position of reel 2.
            if (cells::intOr(fieldOf(cell, "x"), 0) == reel && cells::intOr(fieldOf(cell, "y"), 0) == row) {
                return true;
            }
        }
        return false;
    };
    std::int64_t count = 0;
    const Strips strips(*this);
    for (std::size_t r = 1; r <= stopDataList.size() && r <= kReels; ++r) {
        const MachineInfo::ReelStrip* reelStrip = strips.reel(r);
        // The named value keeps the list alive while `positions` refers to its items.
        const core::Value reel = stopDataList.at(r - 1);
        const core::ValueList& positions = reel.items();
        for (std::size_t j = 0; j < positions.size(); ++j) {
            if (isKind(reelStrip, positions[j], CommonDefine::ScatterType) &&
                !isHeld(static_cast<std::int64_t>(r), static_cast<std::int64_t>(j + 1))) {
                ++count;
            }
        }
    }
    return count;
}

std::int64_t SpinInfo::calAddFreeSpinTimes() const {
    // Unlike calScatterCount, this counts scatters on held cells as well.
    std::int64_t count = 0;
    core::Value lastScatterOnStrip;
    const Strips strips(*this);
    for (std::size_t r = 1; r <= stopDataList.size() && r <= kReels; ++r) {
        const MachineInfo::ReelStrip* reelStrip = strips.reel(r);
        const core::Value reel = stopDataList.at(r - 1);
        for (const core::Value& pos : reel.items()) {
            if (isKind(reelStrip, pos, CommonDefine::ScatterType)) {
                ++count;
                // isKind has just found this index, so the optional holds a value.
                lastScatterOnStrip = reelStrip->symbols.at(*indexOnStrip(reelStrip, pos));
            }
        }
    }
    if (count < 3) {
        return 0;
    }
    const core::Value lastScatter = ConfigDataCenter::getData("dict_symbol", lastScatterOnStrip).get("symbol_id");
    core::Value row = ConfigDataCenter::getData("dict_symbol", lastScatter);
    for (const core::Value& pair : row.get("mulitlist").items()) {
        // The count must match exactly: a pair of 3 and 10 awards 10 spins for three scatters, and
        // a count without a pair awards 0.
        if (cells::wholeNumber(pair.at(0)) == count) {
            return cells::intOr(pair.at(1), 0);
        }
    }
    return 0;
}

bool SpinInfo::checkJackpot() const {
    std::int64_t count = 0;
    const Strips strips(*this);
    for (std::size_t r = 1; r <= stopDataList.size() && r <= kReels; ++r) {
        const MachineInfo::ReelStrip* reelStrip = strips.reel(r);
        const core::Value reel = stopDataList.at(r - 1);
        for (const core::Value& pos : reel.items()) {
            if (isKind(reelStrip, pos, CommonDefine::JackpotType)) {
                ++count;
            }
        }
    }
    // The symbols may lie anywhere: 2, 2, 1, 1 and 0 over the five reels is enough.
    return count >= 6;
}

// Drops the reply record alone; the lists, flags and free-spin record keep their values.
void SpinInfo::destroy() { data = core::Value(); }

} // namespace app
