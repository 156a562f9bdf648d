/*
 * Runs the reels of the open machine and answers questions about their results. createSlots builds
 * the reels, setup places them in a parent node, and start schedules doWork, which updates them
 * and watches for the last one to stop. The change from running to idle ends a spin: wilds float
 * first, then spinOver sends the stop event. Result queries read stop lists, one list of positions
 * per reel, and ask the matching reel what each position shows; pay line queries read the cells on
 * screen. Everything shares one static State, so the queries depend on the reels built last.
 */
#include "app/game/slots/SlotsManager.h"

#include "app/base/Debug.h"
#include "app/base/NotifyMessage.h"
#include "app/data/Cells.h"
#include "app/data/ConfigDataCenter.h"
#include "app/data/GameDataCenter.h"
#include "app/game/CommonDefine.h"
#include "app/game/slots/SlotsAudioManager.h"
#include "app/game/util/AudioManager.h"
#include "app/game/util/Notify.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace app {

namespace {

struct State {
    std::vector<SlotUnit::Ptr> slots;
    int curSlotsState = SlotsManager::StateIdle;
    // 0 means nothing was scheduled. releaseSlots leaves the timer alone, so a running one
    // survives a rebuild of the reels, and doWork returns early while there are none.
    engine::TimerHandle handler = 0;
    std::shared_ptr<engine::Node> actionNode;
    // Null selects the built-in line evaluation in getSingleLineWinCard and getWinCardMul.
    SlotsManager::SingleLineWinCard singleLine;
    SlotsManager::WinCardMul mul;
};

State& state() {
    static State s;
    return s;
}

// The question goes to the reel because every reel has its own strip, so the same position can
// show a different symbol on another reel. A type outside these four matches nothing.
bool reelHasType(const SlotUnit& reel, std::int64_t pos, int type) {
    switch (type) {
    case CommonDefine::WildType:
        return reel.isWildCard(pos);
    case CommonDefine::ScatterType:
        return reel.isScatterCard(pos);
    case CommonDefine::BonusType:
        return reel.isBonusCard(pos);
    case CommonDefine::JackpotType:
        return reel.isJackpotCard(pos);
    default:
        return false;
    }
}

bool isWildCell(const SlotsManager::LineCell& cell) {
    // A held cell counts as wild whatever symbol it carries, and its card is then not looked at.
    // For other cells the caller must have made sure that the card exists.
    return cell.held || cell.card->symbolType() == CommonDefine::WildType;
}

// The lists of two grid-position lists joined (either may be absent).
core::Value joined(const core::Value& a, const core::Value& b) {
    // Builds a new list, so neither input changes. A cell named in both lists appears twice, which
    // makes no difference to the lookup in isHoldWild.
    core::Value out = core::Value::list();
    for (const core::Value* list : {&a, &b}) {
        for (const core::Value& item : list->items())
            out.push(item);
    }
    return out;
}

} // namespace

// --- Life of the reels --------------------------------------------------------

bool SlotsManager::createSlots(const core::Value& reelIds, const core::Value& options) {
    std::vector<std::int64_t> ids;
    const core::Value list = reelIds;
    for (const core::Value& id : list.items()) {
        if (auto n = cells::wholeNumber(id))
            ids.push_back(*n);
    }
    // Ids that are not whole numbers were left out above, so a shorter result reveals them: five
    // entries with one bad id give four ids, and the whole list is refused.
    if (!list.isList() || ids.size() != list.size()) {
        Debug::logError("SlotsManager.createSlots: reel ids %s are not whole numbers; no reels built",
                        reelIds);
        releaseSlots();
        return false;
    }
    return createSlots(ids, options);
}

bool SlotsManager::createSlots(const std::vector<std::int64_t>& reelIds, const core::Value& options) {
    // The machine's own line evaluation stays: its package set it before
    // building the reels.
    releaseSlots();
    if (reelIds.size() != kReelCount) {
        Debug::logError("SlotsManager.createSlots: %d reel ids given, %d needed; no reels built",
                        static_cast<std::int64_t>(reelIds.size()), kReelCount);
        return false;
    }
    // The reels gather in a local list and reach the state only when all of them are built. A bad
    // row halfway through therefore leaves no reels rather than a partial set.
    std::vector<SlotUnit::Ptr> reels;
    for (std::size_t i = 0; i < reelIds.size(); ++i) {
        const core::Value row = ConfigDataCenter::getData("dict_reels", reelIds[i]);
        const core::Value symbols = cells::asList(row.get("symbol_ids"));
        if (!row.isRecord() || symbols.empty()) {
            Debug::logError("SlotsManager.createSlots: reel %d (dict_reels %d) has no strip; no reels built",
                            static_cast<std::int64_t>(i + 1), reelIds[i]);
            return false;
        }
        auto strip = std::make_shared<SlotInfo>(options.getInt("type"));
        strip->fill(symbols);
        reels.push_back(SlotUnit::create(static_cast<int>(i + 1), std::move(strip), options));
    }
    State& s = state();
    s.slots = std::move(reels);
    s.curSlotsState = StateIdle;
    s.actionNode = engine::Node::create();
    s.actionNode->setName("SlotsManager.actionNode");
    // The result is not checked: a machine without a sound row still gets its reels and runs
    // silently.
    SlotsAudioManager::setup(options.get("music"));
    return true;
}

// Unlike releaseSlots, this also drops the machine's line evaluation, so the next machine starts
// with the built-in one.
void SlotsManager::destroySlots() {
    releaseSlots();
    State& s = state();
    s.singleLine = nullptr;
    s.mul = nullptr;
}

void SlotsManager::releaseSlots() {
    State& s = state();
    if (auto node = std::exchange(s.actionNode, nullptr)) {
        // A delayed spinOver may still be waiting on this node. Without this it could announce the
        // end of a spin whose reels are gone.
        node->unscheduleAll();
        node->removeFromParent();
    }
    // The reels leave the display with the coordinator: nothing drives them
    // any more.
    const std::vector<SlotUnit::Ptr> reels = std::exchange(s.slots, {});
    for (const auto& reel : reels)
        reel->removeFromParent();
    s.curSlotsState = StateIdle;
    SlotsAudioManager::destroy();
}

bool SlotsManager::setup(const std::shared_ptr<engine::Node>& parent, const core::Value& stopLists) {
    State& s = state();
    if (s.slots.empty()) {
        Debug::logError("SlotsManager.setup: no reels; call createSlots first");
        return false;
    }
    if (!parent) {
        Debug::logError("SlotsManager.setup: no parent node to place the reels in");
        return false;
    }
    const engine::Size size = parent->getContentSize();
    const std::vector<SlotUnit::Ptr> reels = s.slots;
    for (std::size_t i = 0; i < reels.size(); ++i) {
        const auto& reel = reels[i];
        reel->initView(stopLists.at(i));
        parent->addChild(reel);
        // Index 0 gives -2 and index 4 gives +2, so the outer reels stand two spacings to the left
        // and right of the parent's centre.
        const double offset = static_cast<double>(i) - 2; // reel 3 in the middle
        reel->setPosition(size.width / 2 + offset * kReelSpacing, size.height / 2);
    }
    if (s.actionNode)
        parent->addChild(s.actionNode);
    SlotsAudioManager::enterGame();
    return true;
}

void SlotsManager::adjustSlotsView() {
    // Loops over a copy, so a reel that causes the reels to be replaced cannot invalidate the
    // iteration.
    for (const auto& reel : std::vector<SlotUnit::Ptr>(state().slots))
        reel->adjustView();
}

// A stored handle does not prove that the timer still exists, so the scheduler is asked too. A
// handle it no longer knows is replaced by a new one.
void SlotsManager::start() {
    State& s = state();
    auto& scheduler = engine::Director::getInstance().getScheduler();
    // Two entries would drive every reel twice a frame.
    if (s.handler != 0 && scheduler.isScheduled(s.handler))
        return;
    s.handler = scheduler.scheduleInterval([](double dt) { doWork(dt); }, kWorkInterval);
}

void SlotsManager::finish() {
    State& s = state();
    if (s.handler != 0)
        engine::Director::getInstance().getScheduler().unschedule(s.handler);
    s.handler = 0;
    // This also cancels a spinOver that waits for floating wilds; that spin then ends without a
    // stop event.
    if (s.actionNode)
        s.actionNode->unscheduleAll();
}

bool SlotsManager::isStarted() {
    const State& s = state();
    return s.handler != 0 && engine::Director::getInstance().getScheduler().isScheduled(s.handler);
}

void SlotsManager::doWork(double dt) {
    State& s = state();
    // The copy keeps the reels alive and the loops valid even if an update destroys or rebuilds
    // them.
    const std::vector<SlotUnit::Ptr> reels = s.slots;
    if (reels.empty())
        return;
    const auto& models = GameDataCenter::instance();
    const bool altIcons =
        models.MachineInfo->machineID() == kAltIconMachine && models.SpinInfo->hasFreeSpinGoing;
    for (const auto& reel : reels) {
        reel->update(dt);
        // Set after the reel's update, so a changed flag is first there for its following update.
        reel->options.set("canChangeIcon", altIcons);
    }
    // Compares the pointers, so a rebuild counts as a change even when the new reels have the same
    // ids.
    if (s.slots != reels)
        return; // the reels were destroyed or rebuilt meanwhile

    // The old state is kept because only the step from running to idle ends a spin. On the next
    // update the state is idle beforehand, so the end is not announced again.
    const int before = s.curSlotsState;
    updateState();
    if (before != StateRunning || s.curSlotsState != StateIdle)
        return;
    double delay = 0;
    for (const auto& reel : reels) {
        // Called on every reel, even after a delay is known, because the call itself sets the
        // wilds floating. The first delay that is not 0 sets the wait: answers of 0, 0.5 and 0.5
        // wait 0.5.
        const double d = reel->floatWild();
        if (delay == 0 && d != 0)
            delay = d;
    }
    if (delay == 0) {
        spinOver();
    } else {
        // Counted from this update on, like the reels' own time.
        s.actionNode->scheduleOnce([] { spinOver(); }, delay);
    }
}

// Reached straight from doWork when no wild floats, otherwise through the action node's timer.
void SlotsManager::spinOver() {
    Notify::dispatch(NotifyMessage::Notify_Spin_Stop);
    AudioManager::pauseBgMusic();
}

void SlotsManager::updateState() {
    State& s = state();
    // One moving reel is enough for running; no reels at all count as idle. This also overwrites
    // the running state that startDrop sets, once every reel stands still.
    bool running = false;
    for (const auto& reel : s.slots)
        running = running || !reel->isStopState;
    s.curSlotsState = running ? StateRunning : StateIdle;
}

// --- Spins and orders ---------------------------------------------------------

void SlotsManager::startSpin() {
    // The state is not changed here. The next doWork finds reels that are not stopped and sets it
    // to running, which later lets it recognise the end of the spin.
    for (const auto& reel : std::vector<SlotUnit::Ptr>(state().slots))
        reel->spinStart();
    SlotsAudioManager::startSpin();
}

void SlotsManager::startSpinWithIndex(int reel) {
    if (auto unit = getSlot(reel))
        unit->spinStart();
}

void SlotsManager::setCommandOptionWithIndex(int reel, const core::Value& command) {
    if (auto unit = getSlot(reel))
        unit->setCommandOption(command);
}

// A reel that does not exist answers false, the same as one that is not about to stop.
bool SlotsManager::isWillStop(int reel) {
    auto unit = getSlot(reel);
    return unit && unit->willStop();
}

// --- Counts -------------------------------------------------------------------

SlotsManager::SymbolCount SlotsManager::countType(int lastReel, const core::Value& stopLists,
                                                  const core::Value& holdList, int type) {
    SymbolCount out;
    // Counts over reels 1 to lastReel and notes whether the last of them contributed. With
    // lastReel 3, scatters on reels 1 and 3 give a count of 2 with onLastReel true; on reels 1 and
    // 2 they give 2 with onLastReel false. Reels that are missing or have no list are passed over.
    for (int x = 1; x <= lastReel; ++x) {
        auto reel = getSlot(x);
        const core::Value list = stopLists.at(static_cast<std::size_t>(x - 1));
        if (!reel || !list.isList())
            continue;
        for (std::size_t j = 0; j < list.size(); ++j) {
            const int y = static_cast<int>(j) + 1;
            const auto pos = cells::wholeNumber(list.at(j));
            // Held cells are left out, so a symbol under a held wild does not count.
            if (!pos || !reelHasType(*reel, *pos, type) || isHoldWild(x, y, holdList))
                continue;
            ++out.count;
            out.onLastReel = out.onLastReel || x == lastReel;
        }
    }
    return out;
}

SlotsManager::SymbolCount SlotsManager::calScatterCount(int lastReel, const core::Value& stopLists,
                                                        const core::Value& holdList) {
    return countType(lastReel, stopLists, holdList, CommonDefine::ScatterType);
}

SlotsManager::SymbolCount SlotsManager::calBonusCount(int lastReel, const core::Value& stopLists,
                                                      const core::Value& holdList) {
    return countType(lastReel, stopLists, holdList, CommonDefine::BonusType);
}

SlotsManager::JackpotCount SlotsManager::calJackpotCount(int lastReel, const core::Value& stopLists) {
    // The empty hold list means that held cells count here as well.
    const SymbolCount counted = countType(lastReel, stopLists, {}, CommonDefine::JackpotType);
    // The count covers all reels up to lastReel, but the positions filled in below belong to
    // lastReel alone.
    JackpotCount out{counted.count, counted.onLastReel, core::Value::list()};
    auto reel = getSlot(lastReel);
    // The index is kept at 0 for a lastReel below 1, since a negative one would turn into a huge
    // unsigned index. The check that follows then returns without positions.
    const core::Value list = stopLists.at(static_cast<std::size_t>(lastReel > 0 ? lastReel - 1 : 0));
    if (!reel || lastReel < 1 || !list.isList())
        return out;
    for (std::size_t j = 0; j < list.size(); ++j) {
        const auto pos = cells::wholeNumber(list.at(j));
        if (pos && reel->isJackpotCard(*pos))
            out.positions.push(
                core::Value::record({{"x", lastReel}, {"y", static_cast<std::int64_t>(j) + 1}}));
    }
    return out;
}

// --- Cascades and wilds -------------------------------------------------------

void SlotsManager::startDrop(const core::Value& drops, const core::Value& stopLists) {
    State& s = state();
    if (s.slots.empty()) {
        Debug::logError("SlotsManager.startDrop: no reels");
        return;
    }
    // Indexed by reel number from 1, so entry 0 stays unused.
    std::vector<bool> touched(s.slots.size() + 1, false);
    const core::Value dropList = drops;
    // All cells are removed before any reel is refilled. One reel can lose several cells, and the
    // number of its gaps is only final after the whole list has been read.
    for (const core::Value& drop : dropList.items()) {
        const auto x = cells::wholeNumber(drop.get("x"));
        const auto y = cells::wholeNumber(drop.get("y"));
        auto reel = x ? getSlot(static_cast<int>(*x)) : nullptr;
        if (!reel || !y) {
            Debug::logError("SlotsManager.startDrop: drop %s names no cell of the reels; skipped", drop);
            continue;
        }
        reel->removeCard(static_cast<int>(*y));
        touched[static_cast<std::size_t>(*x)] = true;
    }
    for (std::size_t i = 1; i < touched.size(); ++i) {
        if (!touched[i])
            continue;
        const auto& reel = s.slots[i - 1];
        auto screen = reel->getCurMatrixListCard();
        const int gaps = screen ? screen->gapCount() : 0;
        if (gaps == 0)
            continue;
        // The new column is the reel's whole column after the drop: the
        // survivors first, then the new cells.
        const std::size_t keep = static_cast<std::size_t>(screen->rowCount() - gaps);
        const core::Value column = stopLists.at(i - 1);
        core::Value fresh = core::Value::list();
        // With 3 rows and 2 gaps one cell survives, so the new cells are entries 1 and 2 of the
        // column. The size check stops the loop early when the column is too short.
        for (std::size_t j = keep; j < keep + static_cast<std::size_t>(gaps) && j < column.size(); ++j)
            fresh.push(column.at(j));
        if (static_cast<int>(fresh.size()) < gaps) {
            Debug::logError(
                "SlotsManager.startDrop: reel %d needs %d new cells after its %d survivors, its new "
                "column %s brings %d; its gaps stay",
                static_cast<std::int64_t>(i), gaps, static_cast<std::int64_t>(keep), column,
                static_cast<std::int64_t>(fresh.size()));
            continue;
        }
        reel->dropStart(fresh);
    }
    // However many reels drop, the cascade step ends with the end-of-spin
    // event on a coming update; a step that drops nothing must not leave the
    // machine waiting for it.
    s.curSlotsState = StateRunning;
}

void SlotsManager::convertToWildCard(const core::Value& cellList) {
    const core::Value list = cellList;
    for (const core::Value& cell : list.items()) {
        const auto x = cells::wholeNumber(cell.get("x"));
        const auto y = cells::wholeNumber(cell.get("y"));
        auto reel = x ? getSlot(static_cast<int>(*x)) : nullptr;
        if (!reel || !y) {
            Debug::logError("SlotsManager.convertToWildCard: %s names no cell of the reels; skipped", cell);
            continue;
        }
        reel->convertToWildCard(static_cast<int>(*y));
    }
}

// Works from the result lists instead of the cells on screen, so the answer does not depend on
// what the reels are showing. Cells come reel by reel with coordinates from 1: the first entry of
// the second list becomes x 2, y 1. Held cells are not left out.
core::Value SlotsManager::stopMatrixOf(const core::Value& stopLists, int type) {
    core::Value out = core::Value::list();
    const int reels = static_cast<int>(state().slots.size());
    for (int x = 1; x <= reels; ++x) {
        const core::Value list = stopLists.at(static_cast<std::size_t>(x - 1));
        const auto& reel = state().slots[static_cast<std::size_t>(x - 1)];
        for (std::size_t j = 0; j < list.size() && list.isList(); ++j) {
            const auto pos = cells::wholeNumber(list.at(j));
            if (pos && reelHasType(*reel, *pos, type))
                out.push(core::Value::record({{"x", x}, {"y", static_cast<std::int64_t>(j) + 1}}));
        }
    }
    return out;
}

core::Value SlotsManager::getStopMatrixWild(const core::Value& stopLists) {
    return stopMatrixOf(stopLists, CommonDefine::WildType);
}

core::Value SlotsManager::getStopMatrixJackpot(const core::Value& stopLists) {
    return stopMatrixOf(stopLists, CommonDefine::JackpotType);
}

// --- Cells and positions ------------------------------------------------------

engine::Vec2 SlotsManager::convertToWorldPositionForCard(int reel, int row) {
    auto unit = getSlot(reel);
    if (!unit) {
        Debug::logError("SlotsManager.convertToWorldPositionForCard: no reel %d", reel);
        return {};
    }
    return unit->convertToWorldSpace(unit->getPositonWithIndex(row));
}

core::Value SlotsManager::getCurSpecialCard(int firstReel, int lastReel, const core::Value& holdList) {
    core::Value out = core::Value::list();
    // A lastReel of 0 or less means up to the last reel there is, and a firstReel below 1 starts
    // at reel 1.
    const int last = lastReel > 0 ? lastReel : static_cast<int>(state().slots.size());
    for (int x = std::max(1, firstReel); x <= last; ++x) {
        auto reel = getSlot(x);
        auto screen = reel ? reel->getCurMatrixListCard() : nullptr;
        if (!screen)
            continue;
        for (int row = 1; row <= screen->rowCount(); ++row) {
            auto cell = screen->getCard(row);
            // Skips empty cells, held cells and cells whose symbol type is 0.
            if (!cell || !cell->hasConf() || isHoldWild(x, row, holdList) || cell->symbolType() == 0)
                continue;
            const engine::Vec2 p = reel->convertToWorldSpace(reel->getPositonWithIndex(row));
            // The configuration is cloned, so the returned records do not share it with the cell
            // on screen.
            out.push(core::Value::record({{"conf", cell->conf.clone()},
                                          {"pos", core::Value::record({{"x", p.x}, {"y", p.y}})},
                                          {"row", cell->row},
                                          {"col", cell->col}}));
        }
    }
    return out;
}

Card::Ptr SlotsManager::getCardWithXY(int reel, int row) {
    auto unit = getSlot(reel);
    return unit ? unit->getCurCardByIndex(row) : nullptr;
}

// Coordinates count from 1. An entry whose x or y is not a whole number yields an empty optional,
// which equals no number, so it never matches.
bool SlotsManager::isHoldWild(int reel, int row, const core::Value& holdList) {
    for (const core::Value& cell : holdList.items()) {
        if (cells::wholeNumber(cell.get("x")) == reel && cells::wholeNumber(cell.get("y")) == row)
            return true;
    }
    return false;
}

bool SlotsManager::curIsWildCard(const core::Value& symbolRow) {
    // A row without a symbol type reads as -1 instead of passing for a real type.
    return symbolRow.getInt("symbol_type", -1) == CommonDefine::WildType;
}

bool SlotsManager::isWildCard(int reel, std::int64_t pos) {
    auto unit = getSlot(reel);
    return unit && unit->isWildCard(pos);
}

bool SlotsManager::isScatterCard(int reel, std::int64_t pos) {
    auto unit = getSlot(reel);
    return unit && unit->isScatterCard(pos);
}

bool SlotsManager::isBonusCard(int reel, std::int64_t pos) {
    auto unit = getSlot(reel);
    return unit && unit->isBonusCard(pos);
}

bool SlotsManager::isJackpotCard(int reel, std::int64_t pos) {
    auto unit = getSlot(reel);
    return unit && unit->isJackpotCard(pos);
}

// --- Pay lines ----------------------------------------------------------------

std::vector<SlotsManager::LineCoordinate> SlotsManager::getCurMatrixCoordinate(const core::Value& lineIds) {
    // Every id yields exactly one line, an empty one when the row is missing, so the result keeps
    // the order and length of the id list.
    std::vector<LineCoordinate> out;
    const core::Value ids = lineIds;
    for (const core::Value& id : ids.items()) {
        LineCoordinate line;
        const core::Value row = ConfigDataCenter::getData("dict_line", id);
        if (!row.isRecord()) {
            Debug::logError("SlotsManager.getCurMatrixCoordinate: no dict_line row for line %s", id);
            out.push_back(line);
            continue;
        }
        // Sorted by column because the pairs may come in any order. Columns outside the reels are
        // ignored, and a repeated column keeps its last row.
        std::array<std::optional<int>, kReelCount> rows;
        const core::Value pairs = row.get("coordinate");
        for (const core::Value& pair : pairs.items()) {
            const auto column = cells::wholeNumber(pair.at(0));
            const auto r = cells::wholeNumber(pair.at(1));
            if (column && r && *column >= 0 && *column < kReelCount)
                rows[static_cast<std::size_t>(*column)] = static_cast<int>(*r);
        }
        // Stops at the first column without a row, since a line has to run unbroken from the left.
        // Columns 0, 1 and 3 give a line of columns 0 and 1.
        for (int c = 0; c < kReelCount && rows[static_cast<std::size_t>(c)]; ++c)
            line.push_back({c, *rows[static_cast<std::size_t>(c)]});
        if (line.size() != kReelCount) {
            Debug::logError("SlotsManager.getCurMatrixCoordinate: line %s names columns 0 to %d only", id,
                            static_cast<std::int64_t>(line.size()) - 1);
        }
        out.push_back(std::move(line));
    }
    return out;
}

// Turns line points into the cells on screen, one result per line. With mark set it writes the
// wild type into the configuration of held cells, which changes the cells themselves; without it
// only the held flag in the result tells. isWildCell honours that flag, so both ways count the
// same run.
std::vector<SlotsManager::LineCells> SlotsManager::readLines(const std::vector<LineCoordinate>& lines,
                                                             const core::Value& holdList, bool mark) {
    std::vector<LineCells> out;
    for (const LineCoordinate& line : lines) {
        LineCells cells;
        for (const LinePoint& point : line) {
            // Line coordinates count from 0, reels and rows from 1: column 0, row 2 is reel 1, row
            // 3.
            const int reel = point.column + 1;
            const int row = point.row + 1;
            Card::Ptr card = getCardWithXY(reel, row);
            if (!card || !card->hasConf()) {
                Debug::logError("SlotsManager.getCurMatrixWinLine: reel %d shows no cell at row %d; the line "
                                "ends before it",
                                reel, row);
                break;
            }
            const bool held = isHoldWild(reel, row, holdList);
            if (held && mark)
                card->conf.set("symbol_type", CommonDefine::WildType);
            cells.push_back({card, reel, row, held});
        }
        out.push_back(std::move(cells));
    }
    return out;
}

std::vector<SlotsManager::LineCells>
SlotsManager::getCurMatrixWinLine(const std::vector<LineCoordinate>& lines, const core::Value& holdList) {
    return readLines(lines, holdList, true);
}

SlotsManager::WinRun SlotsManager::getWinCardCount(const LineCells& cells) {
    // Counts from the left, with wilds matching anything and the first ordinary symbol fixing the
    // id. Wild, A, wild, A, B gives a count of 4 with the id of A. A run of wilds alone keeps id
    // 0.
    WinRun run;
    for (const LineCell& cell : cells) {
        if (!cell.card || !cell.card->hasConf())
            break;
        if (isWildCell(cell)) {
            ++run.count;
        } else if (run.id == 0) {
            run.id = cell.card->symbolId();
            ++run.count;
        } else if (cell.card->symbolId() == run.id) {
            ++run.count;
        } else {
            break;
        }
    }
    return run;
}

SlotsManager::WildCards SlotsManager::getAllWildCard(const std::vector<LineCells>& lines) {
    WildCards out;
    for (const LineCells& line : lines) {
        for (const LineCell& cell : line) {
            if (!cell.card || !cell.card->hasConf() || !isWildCell(cell))
                continue;
            // A cell under a tall wild counts as the cell that draws it.
            Card::Ptr drawing = cell.card->getPointer();
            // A cell that points to no other one is drawn by itself.
            if (!drawing)
                drawing = cell.card;
            // Keyed by place, so a wild crossed by several lines, or a tall one covering several
            // cells, is counted once. The dash keeps column 1, row 12 apart from column 11, row 2.
            const std::string key = std::to_string(drawing->col) + "-" + std::to_string(drawing->row);
            if (out.cards.emplace(key, drawing).second)
                Debug::log("SlotsManager.getAllWildCard Key = %s", key);
        }
    }
    out.size = static_cast<int>(out.cards.size());
    Debug::log("SlotsManager.getAllWildCard size = %d", out.size);
    return out;
}

bool SlotsManager::fiveOfKindOn(const core::Value& lineIds) {
    if (!lineIds.isList() || lineIds.empty())
        return false;
    const auto& spin = *GameDataCenter::instance().SpinInfo;
    const core::Value data = spin.getData();
    // With hasFreeSpin set, the jackpot cells of the result act as the held wilds; otherwise the
    // two wild lists of the spin data are joined.
    const core::Value holdList = spin.hasFreeSpin
                                     ? getStopMatrixJackpot(spin.stopDataList)
                                     : joined(data.get("wildHoldList"), data.get("wildBuildList"));
    // Read without marking: the test must leave the cells as the line
    // display and later queries expect them.
    for (const LineCells& line : readLines(getCurMatrixCoordinate(lineIds), holdList, false)) {
        // Only a line whose run covers every reel qualifies. A line that was cut short has fewer
        // cells and can never reach this count.
        if (getWinCardCount(line).count >= kReelCount)
            return true;
    }
    return false;
}

bool SlotsManager::isFiveOfKindWin() {
    const core::Value data = GameDataCenter::instance().SpinInfo->getData();
    return fiveOfKindOn(data.get("winLineList"));
}

bool SlotsManager::isDropFiveOfKindWin(const core::Value& lineIds) {
    // The line ids come from the caller, but the held cells are still worked out from the current
    // spin result.
    return fiveOfKindOn(lineIds);
}

std::vector<std::int64_t> SlotsManager::getSingleLineWinCard(const LineCells& cells) {
    // A machine's own function replaces the built-in rule completely.
    if (const auto& fn = state().singleLine)
        return fn(cells);
    // Gives one flag per cell, set for the run from the left: five cells with a run of 3 give 1,
    // 1, 1, 0, 0.
    const int run = getWinCardCount(cells).count;
    std::vector<std::int64_t> out(cells.size(), 0);
    for (int j = 0; j < run && j < static_cast<int>(out.size()); ++j)
        out[static_cast<std::size_t>(j)] = 1;
    return out;
}

std::int64_t SlotsManager::getWinCardMul(const LineCells& cells,
                                         const std::vector<std::int64_t>& winSymbols) {
    if (const auto& fn = state().mul)
        return fn(cells, winSymbols);
    // Counts the winning cells and does not add up their values: 1, 1, 1, 0, 0 gives 3, and an
    // entry of 2 would still count once. Entries beyond the cells of the line are ignored.
    std::int64_t n = 0;
    for (std::size_t j = 0; j < winSymbols.size() && j < cells.size(); ++j)
        n += winSymbols[j] > 0 ? 1 : 0;
    return n;
}

// Sets both functions at once; a null one brings back the built-in rule. They may be set before
// createSlots, which keeps them.
void SlotsManager::setLineWinFunctions(SingleLineWinCard singleLine, WinCardMul mul) {
    state().singleLine = std::move(singleLine);
    state().mul = std::move(mul);
}

// --- State --------------------------------------------------------------------

const std::vector<SlotUnit::Ptr>& SlotsManager::slots() {
    // This is the live list, not a copy. Callers that loop over it while calling into the reels
    // should copy it first, as doWork does.
    return state().slots;
}

// Reel numbers count from 1. Anything outside the built reels gives null, and the per-reel calls
// above rely on that instead of checking the range themselves.
SlotUnit::Ptr SlotsManager::getSlot(int reel) {
    const auto& reels = state().slots;
    if (reel < 1 || reel > static_cast<int>(reels.size()))
        return nullptr;
    return reels[static_cast<std::size_t>(reel - 1)];
}

int SlotsManager::curSlotsState() {
    // Refreshed by doWork, so right after startSpin it still shows the state before the spin.
    return state().curSlotsState;
}

std::shared_ptr<engine::Node> SlotsManager::actionNode() {
    return state().actionNode;
}

void SlotsManager::reset() {
    // The scheduler and the scene may be gone already: only forget them.
    State& s = state();
    s.handler = 0;
    s.actionNode.reset();
    s.slots.clear();
    s.curSlotsState = StateIdle;
    s.singleLine = nullptr;
    s.mul = nullptr;
    SlotsAudioManager::reset();
}

} // namespace app
