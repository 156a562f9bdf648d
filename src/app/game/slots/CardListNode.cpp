/*
 * Builds a column of cards from rows and keeps two parallel lists, confList and cardList, in which
 * index i stands for row i + 1. removeCard empties an entry in both lists without shifting the
 * rest, and playDrop later compacts them, appends the new rows and animates the column. The drop's
 * actions share one tag, by which stopDrop cancels them. The owning reel is held weakly and hears
 * only of a drop that ran to its end.
 */
#include "app/game/slots/CardListNode.h"

#include "app/base/Debug.h"
#include "app/game/slots/SlotUnit.h"
#include "engine/action/CallFunc.h"
#include "engine/action/Delay.h"
#include "engine/action/MoveTo.h"
#include "engine/action/Sequence.h"

#include <algorithm>

namespace app {

namespace {

// Tags the drop's moves and its end, so a spin can stop them apart from the
// reel's own moves of the screen.
constexpr int kDropActionTag = 100201;

// Gives the default for an absent or non-numeric option.
double number(const core::Value& v, double def) {
    return v.isNumber() ? v.asDouble() : def;
}

} // namespace

// The cell options must be built before setConf, which takes the cell size and atlas from them.
// The reel's id is copied here as the column, so a later change of the id does not reach the
// screen.
CardListNode::Ptr CardListNode::create(const std::shared_ptr<SlotUnit>& owner,
                                       const std::vector<core::Value>& rows, const core::Value& reelOptions) {
    auto screen = std::make_shared<CardListNode>();
    screen->unit = owner;
    screen->col_ = owner ? owner->id : 0;
    screen->setTag(0);
    screen->buildCellOptions(reelOptions);
    screen->setConf(rows);
    return screen;
}

void CardListNode::buildCellOptions(const core::Value& reelOptions) {
    wild_id = reelOptions.get("wild_id");
    width_ = number(reelOptions.get("width"), 147);
    const double height = number(reelOptions.get("height"), 428);
    // At least 1, so the division below never meets zero. With the defaults a cell is 428 / 3,
    // about 142.67, high.
    const std::int64_t size = std::max<std::int64_t>(1, reelOptions.getInt("size", 3));
    cellHeight_ = height / static_cast<double>(size);
    options = core::Value::record({
        {"scale", 1},
        {"width", width_},
        {"height", cellHeight_},
        {"anchorpoint", reelOptions.get("anchorpoint")},
        {"plist", reelOptions.get("symbols_plist")},
        {"canChangeIcon", reelOptions.get("canChangeIcon").asBool()},
    });
}

// The cell draws its row at once but is neither positioned nor listed; the caller does both and
// sets its row and col.
Card::Ptr CardListNode::makeCell(const core::Value& row) {
    auto cell = Card::create(options);
    cell->setConf(row);
    addChild(cell);
    return cell;
}

// Rows count from 1 at the bottom: with width 147 and cell height 142.67, row 2 stands at (73.5,
// 142.67).
engine::Vec2 CardListNode::cellPlace(int row) const {
    return {width_ / 2, (row - 1) * cellHeight_};
}

void CardListNode::setConf(const std::vector<core::Value>& rows) {
    confList = rows;
    cardList.clear();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto cell = makeCell(rows[i]);
        const int row = static_cast<int>(i) + 1;
        cell->row = row;
        cell->col = col_;
        cell->setPosition(cellPlace(row));
        cardList.push_back(cell);
    }
    setAnchorPoint({0.5, 0});
    // This height is also where playDrop starts the first new cell.
    builtHeight_ = static_cast<double>(rows.size()) * cellHeight_;
    setContentSize({width_, builtHeight_});
    adjustView();
}

std::int64_t CardListNode::getFrontCardPos() const {
    return confList.empty() ? 0 : confList.front().getInt("pos");
}

// Walks from the bottom up, so the first cell of a run is known before those it covers. For
// symbols 11, 11, 11, 5 rows 2 and 3 both hide their icons and point at row 1, while row 4 shows
// its own. A gap ends a run, and a tall wild above it starts a new one.
void CardListNode::adjustView() {
    Card::Ptr runBottom;
    for (std::size_t i = 0; i < cardList.size(); ++i) {
        const Card::Ptr& cell = cardList[i];
        if (!cell) {
            runBottom.reset();
            continue;
        }
        const Card::Ptr below = i > 0 ? cardList[i - 1] : nullptr;
        const bool inRun =
            below && below->symbolId() == Card::kTallWildId && cell->symbolId() == Card::kTallWildId;
        if (inRun) {
            // Set once per run, so a third or fourth wild points at the bottom cell and not at its
            // direct neighbour.
            if (!runBottom)
                runBottom = below;
            cell->showCardIcon(false);
            cell->setPointer(runBottom);
        } else {
            // A run ends here: nothing may keep pointing at an old run.
            runBottom.reset();
            cell->showCardIcon(true);
            cell->clearPointer();
        }
    }
}

int CardListNode::gapCount() const {
    return static_cast<int>(std::count(cardList.begin(), cardList.end(), nullptr));
}

bool CardListNode::playDrop(const std::vector<core::Value>& rows) {
    // Compared before anything changes, which is what leaves a refused drop without effect. With
    // no gaps and no rows the drop is accepted, and the column still dips and reports its end.
    const int gaps = gapCount();
    if (static_cast<int>(rows.size()) != gaps) {
        Debug::logError(
            "CardListNode.playDrop: reel %d has %d gaps but %d new rows came; the drop is refused", col_,
            gaps, static_cast<std::int64_t>(rows.size()));
        return false;
    }
    // Rows and cells are compacted together to keep their indexes matched. If row 2 of 3 is a gap,
    // the old row 3 becomes row 2.
    std::vector<core::Value> keptRows;
    std::vector<Card::Ptr> keptCells;
    for (std::size_t i = 0; i < cardList.size(); ++i) {
        if (!cardList[i])
            continue;
        keptRows.push_back(confList[i]);
        keptCells.push_back(cardList[i]);
    }
    confList = std::move(keptRows);
    cardList = std::move(keptCells);

    // New cells queue upwards from the top edge: with a height of 428 the first starts at y 428,
    // the second at about 570.67.
    double startY = builtHeight_;
    for (const core::Value& row : rows) {
        auto cell = makeCell(row);
        cell->setPosition(width_ / 2, startY);
        startY += cellHeight_;
        confList.push_back(row);
        cardList.push_back(cell);
    }

    for (std::size_t i = 0; i < cardList.size(); ++i) {
        const Card::Ptr& cell = cardList[i];
        const int row = static_cast<int>(i) + 1;
        cell->row = row;
        cell->col = col_;
        // The survivors moved: a run they belonged to is gone.
        cell->clearPointer();
        const engine::Vec2 place = cellPlace(row);
        auto fall =
            engine::Sequence::create(engine::MoveTo::create(kDropFall, place),
                                     engine::MoveTo::create(kDropDip, {place.x, place.y - kDropDipDepth}),
                                     engine::MoveTo::create(kDropDip, place));
        // The tag goes on the whole sequence, so one stop by tag cancels the fall and both dips.
        fall->setTag(kDropActionTag);
        // Ends the moves of an earlier drop, which would otherwise pull the cell towards its old
        // place.
        cell->stopAllActionsByTag(kDropActionTag);
        cell->runAction(fall);
    }
    // One end for the whole column, which lands together.
    auto end = engine::Sequence::create(engine::Delay::create(kDropFall + 2 * kDropDip),
                                        engine::CallFunc::create([this] { dropEnded(); }));
    end->setTag(kDropActionTag);
    // An earlier drop's pending end is cancelled too, so the reel is told once, for the latest
    // drop.
    stopAllActionsByTag(kDropActionTag);
    runAction(end);
    return true;
}

// Does nothing when the screen has no reel or the reel is already gone.
void CardListNode::dropEnded() {
    if (auto owner = unit.lock())
        owner->onDropEnded();
}

// The pending end goes first, then each cell still falling is set on its place.
void CardListNode::stopDrop() {
    stopAllActionsByTag(kDropActionTag);
    for (std::size_t i = 0; i < cardList.size(); ++i) {
        const Card::Ptr& cell = cardList[i];
        // Tested before the stop, since afterwards nothing tells a falling cell from one at rest.
        // A resting cell keeps its position.
        if (!cell || !cell->getActionByTag(kDropActionTag))
            continue;
        cell->stopAllActionsByTag(kDropActionTag);
        cell->setPosition(cellPlace(static_cast<int>(i) + 1));
    }
}

void CardListNode::removeCard(int row) {
    if (row < 1 || row > rowCount())
        return;
    const std::size_t i = static_cast<std::size_t>(row - 1);
    if (!cardList[i])
        return;
    // This copy keeps the cell alive after its list entry is cleared and it leaves its parent,
    // until destroy has run.
    Card::Ptr cell = cardList[i];
    cardList[i] = nullptr;
    // The row is emptied with the cell, so both lists keep their length and the other cells their
    // row numbers until the next drop.
    confList[i] = {};
    cell->removeFromParent();
    // Dropped also when the reel is off the display, where no exit comes.
    cell->destroy();
}

Card::Ptr CardListNode::getCard(int row) const {
    if (row < 1 || row > rowCount())
        return nullptr;
    return cardList[static_cast<std::size_t>(row - 1)];
}

Card::Ptr CardListNode::getCardWithWild(int row) const {
    return getCard(row);
}

// Starting from 0 means gaps and negative orders never pull the result below it.
int CardListNode::getDisplayZOrder() const {
    int z = 0;
    for (const Card::Ptr& cell : cardList) {
        if (cell)
            z = std::max(z, cell->getDisplayZOrder());
    }
    return z;
}

void CardListNode::dump() const {
    std::string line;
    for (const core::Value& row : confList) {
        if (!row.isRecord()) {
            line += "1";
            continue;
        }
        line += std::to_string(row.getInt("symbol_id")) + ":" + std::to_string(row.getInt("pos")) + ",";
    }
    Debug::info(line);
}

} // namespace app
