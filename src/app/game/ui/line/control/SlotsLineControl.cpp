/*
 * Shows the winning lines: all of them flash together, then each appears in turn with its symbols'
 * effects, once or on a repeating timer. initLineView has to run before the play calls, because it
 * fills the two lists that the drawing reads. The delayed steps run on actionNode, while the
 * repeat timer belongs to the Director's scheduler. stopAllLine ends both kinds; destroyModule
 * itself stops the timer.
 */
#include "app/game/ui/line/control/SlotsLineControl.h"

#include "app/base/Debug.h"
#include "app/data/Cells.h"
#include "app/data/ConfigDataCenter.h"
#include "app/data/GameDataCenter.h"
#include "app/framework/command/Command.h"
#include "app/game/ui/line/view/SlotsLinePanel.h"
#include "app/game/util/Tools.h"
#include "engine/scene/Director.h"

#include <algorithm>

namespace app {

namespace {

std::int64_t machineInPlay() { return GameDataCenter::instance().MachineInfo->machineID(); }

} // namespace

void SlotsLineControl::createView(const core::Value&) {
    auto panel = BasePanel::create<SlotsLinePanel>(this, "LinePanel");
    mPanel = panel;
    Command::showPanel(this, panel, core::Value::record({{"isAdjustScreen", true}}));
    // A node of its own for the delayed steps, so stopAllActions can cancel them without touching
    // other actions of the panel.
    actionNode = engine::Node::create();
    panel->addChild(actionNode);
}

void SlotsLineControl::destroyModule() {
    // The scheduler, not a node of this module, holds the timer, so removing the panel would not
    // end it.
    stopScheduler();
    BaseControl::destroyModule();
}

void SlotsLineControl::initLineView(const core::Value& winLineList) {
    lineList = core::Value::list();
    lineConfList.clear();
    if (winLineList.isList()) {
        for (const core::Value& id : winLineList.items()) {
            core::Value row = ConfigDataCenter::getData("dict_line", id);
            if (!row.isRecord()) {
                Debug::logError("SlotsLineControl: no dict_line row for line %s; the line is left out", id.toString());
                continue;
            }
            // Both lists grow together, so index k means the same line in each. Keeping a rejected
            // id in one of them would pair lines with the wrong cells.
            lineList.push(id);
            lineConfList.push_back(std::move(row));
        }
    }
    const core::Value machine = ConfigDataCenter::getData("dict_machine", machineInPlay());
    if (auto panel = getPanel()) {
        // Called for an empty list too, so the panel learns that there are no lines. A machine row
        // without max_row counts as three rows.
        panel->refreshView(cells::intOr(machine.get("max_row"), 3), lineConfList);
    }
}

double SlotsLineControl::playAllLinesOnce() {
    drawAllLines();
    std::weak_ptr<SlotsLineControl> weak = std::static_pointer_cast<SlotsLineControl>(shared_from_this());
    Tools::runFunWithDelay(
        actionNode,
        [weak] {
            if (auto self = weak.lock()) self->drawLineWithStep();
        },
        kCycleDelay);
    // Covers the wait before the line-by-line part, not that part itself.
    return kCycleDelay;
}

void SlotsLineControl::playAllLinesRepeat() {
    // A second timer would be unreachable and outlive the module.
    stopScheduler();
    std::weak_ptr<SlotsLineControl> weak = std::static_pointer_cast<SlotsLineControl>(shared_from_this());
    // The lead-in, the time of the line steps and one more gap for the last line: with four lines,
    // kCycleDelay + 3 + kLineGap.
    const double period = kCycleDelay + getAllLinesTime() + kLineGap;
    handler = engine::Director::getInstance().getScheduler().scheduleInterval(
        [weak](double) {
            if (auto self = weak.lock()) self->playAllLinesOnce();
        },
        period);
}

double SlotsLineControl::getAllLinesTime() const {
    // One second for each line after the first: 0 for none or one, 3 for four. drawLineWithStep
    // spaces the lines by kLineGap, so the two agree only while that gap is one second.
    return lineConfList.size() > 1 ? static_cast<double>(lineConfList.size() - 1) : 0.0;
}

double SlotsLineControl::drawAllLines() {
    std::weak_ptr<SlotsLinePanel> weak = mPanel;
    const int n = static_cast<int>(lineConfList.size());
    // The count is fixed when the flash is queued, and the panel is held weakly in case it goes
    // first. Panel lines are numbered from 1.
    auto flash = [weak, n] {
        if (auto panel = weak.lock()) {
            for (int i = 1; i <= n; ++i) panel->showLine(i);
        }
    };
    Tools::runFunWithDelay(actionNode, flash, 0);
    Tools::runFunWithDelay(actionNode, flash, kFlashGap);
    return kFlashGap;
}

void SlotsLineControl::drawLineWithStep() {
    const auto positions = SlotsManager::getCurMatrixCoordinate(lineList);
    const auto lines = SlotsManager::getCurMatrixWinLine(positions);
    const std::int64_t machineID = machineInPlay();
    const bool whole = showsWholeLines(machineID);
    std::weak_ptr<SlotsLinePanel> weak = mPanel;
    for (std::size_t k = 0; k < lineConfList.size(); ++k) {
        // With fewer cell groups than lines, the line is still drawn, but with no symbol effects.
        const SlotsManager::LineCells cells = k < lines.size() ? lines[k] : SlotsManager::LineCells{};
        std::vector<std::int64_t> winSymbols = SlotsManager::getSingleLineWinCard(cells);
        // Kept within 1 to 5 for showCropLine: 0 becomes 1 and 7 becomes 5.
        const int mul = static_cast<int>(std::clamp<std::int64_t>(SlotsManager::getWinCardMul(cells, winSymbols), 1, 5));
        const int index = static_cast<int>(k) + 1;
        // Everything the step needs is worked out now and copied, so a later change to the lists
        // does not alter steps already queued. The first line has no delay, the third waits two
        // gaps.
        Tools::runFunWithDelay(
            actionNode,
            [weak, whole, index, mul, machineID, cells, winSymbols] {
                auto panel = weak.lock();
                if (!panel) return;
                if (whole) {
                    panel->showLine(index);
                } else {
                    panel->showCropLine(index, mul);
                }
                showSymbolEffects(machineID, cells, winSymbols);
            },
            static_cast<double>(k) * kLineGap);
    }
}

void SlotsLineControl::showSymbolEffects(std::int64_t machineID, const SlotsManager::LineCells& cells,
                                         const std::vector<std::int64_t>& winSymbols) {
    // Machines 6 and 2 are the ones with symbol effects here; on others just the line is shown.
    if (machineID != 6 && machineID != 2) {
        return;
    }
    for (std::size_t j = 0; j < cells.size() && j < winSymbols.size(); ++j) {
        const Card::Ptr& card = cells[j].card;
        // winSymbols runs parallel to the cells, and an entry of 0 or less gets no effect.
        if (winSymbols[j] <= 0 || !card) continue;
        engine::Vec2 world{card->getPositionX(), card->getBoundingBox().centre().y};
        // The card's position is relative to its parent, so the parent does the conversion; a card
        // without one keeps its own coordinates.
        if (auto parent = card->getParent()) world = parent->convertToWorldSpace(world);
        if (machineID == 6) {
            card->runWinAnimation();
            if (auto effect = std::dynamic_pointer_cast<FloatWildShineEffect>(Command::getModule("FloatWildShowControl"))) {
                effect->showShineAnimation(kShineAnimation, world);
            }
        } else {
            card->showCardIcon(false);
            // The effect receives conf and not options, so the plist name has to be copied across
            // first.
            card->conf.set("plist", card->options.getString("plist"));
            if (auto effect = std::dynamic_pointer_cast<HoldWinEffect>(Command::getModule("HoldShowControl"))) {
                effect->showWinAnimation(card->conf, world);
            }
        }
    }
}

void SlotsLineControl::stopScheduler() {
    // 0 means no timer, which makes repeated calls harmless.
    if (handler != 0) {
        engine::Director::getInstance().getScheduler().unschedule(handler);
        handler = 0;
    }
}

void SlotsLineControl::stopAllLine() {
    stopScheduler();
    if (auto panel = getPanel()) panel->stopLineAnimation();
    // Cancels the flashes and line steps still waiting; otherwise they would draw again after the
    // stop.
    if (actionNode) actionNode->stopAllActions();
}

bool SlotsLineControl::isRepeating() const {
    // A stored handle alone does not prove the timer still runs, so the scheduler is asked too.
    return handler != 0 && engine::Director::getInstance().getScheduler().isScheduled(handler);
}

} // namespace app
