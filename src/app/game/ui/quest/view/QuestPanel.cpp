/*
 * Runs the quest window's two tabs, its cell list and its four chest bars. The flag member holds
 * the open tab and decides which cells refreshView builds, so it is set through showTab before a
 * rebuild. Records come from QuestControl, while the chest state comes from UserInfo and passes
 * through QuestNumbers::chestPass before setChestProgress applies it. The bars are created in
 * onCreate; until then, chest updates find no bar and are skipped.
 */
#include "app/game/ui/quest/view/QuestPanel.h"

#include "app/data/GameDataCenter.h"
#include "app/game/component/CoinFlight.h"
#include "app/game/ui/quest/control/QuestControl.h"
#include "app/game/ui/quest/model/QuestNumbers.h"
#include "app/game/ui/quest/view/QuestDailyCellLayer.h"
#include "app/game/ui/quest/view/QuestGameCellLayer.h"
#include "engine/action/ProgressTo.h"

#include "app/framework/util/NodeHelpers.h"

#include <string>

namespace app {

std::shared_ptr<QuestControl> QuestPanel::questControl() const {
    return std::dynamic_pointer_cast<QuestControl>(getControl());
}

std::shared_ptr<engine::ListView> QuestPanel::getList() const {
    return std::dynamic_pointer_cast<engine::ListView>(getNode("listview_content"));
}

std::shared_ptr<engine::ProgressBar> QuestPanel::getChestBar(int chest) const {
    // Chest numbers start at 1 and the array at 0; a number out of range gives null, as does a bar
    // that no longer exists.
    if (chest < 1 || chest > kChests)
        return nullptr;
    return mChestBars[static_cast<std::size_t>(chest - 1)].lock();
}

void QuestPanel::onCreate() {
    // The scene enters the panel once; a second entry keeps what was built.
    if (mCreated)
        return;
    mCreated = true;
    if (auto list = getList()) {
        list->setScrollBarEnabled(false);
        list->setBounceEnabled(true);
    }
    flag = QuestControl::tabOf(resArgs.get("argu"));
    showTab(flag);
    if (flag == QuestControl::kDailyTab) {
        // The daily tab goes to the control first, while the game tab draws at once from the
        // records the control already holds.
        if (auto control = questControl())
            control->checkDailyTask();
    } else {
        refreshView();
    }
    for (int n = 1; n <= kChests; ++n) {
        auto bar = engine::ProgressBar::createInPlaceOf(getNode("proSprite" + std::to_string(n)));
        if (bar)
            bar->setPercentage(0);
        mChestBars[static_cast<std::size_t>(n - 1)] = bar;
    }
    // Has to follow the loop above, since setChestProgress passes over a chest whose bar is not
    // there yet. The bars start at their values without a fill animation.
    refreshChestProgressView(false);
}

void QuestPanel::showTab(int tab) {
    flag = tab;
    S_V(getNode("dailyQuest"), tab == QuestControl::kDailyTab);
    S_V(getNode("gameQuest"), tab == QuestControl::kGameTab);
}

// --- Buttons ---------------------------------------------------------------------------

void QuestPanel::onDailyQuestCallback(const engine::Widget::Ptr&) {
    showTab(QuestControl::kDailyTab);
    if (auto control = questControl())
        control->checkDailyTask();
}

void QuestPanel::onGameQuestCallback(const engine::Widget::Ptr&) {
    // The tab must be switched first, because refreshView reads flag to pick the cells.
    showTab(QuestControl::kGameTab);
    refreshView();
}

void QuestPanel::onClickChestCallback(const engine::Widget::Ptr&) {}

void QuestPanel::onClickCloseCallback(const engine::Widget::Ptr&) {
    if (auto control = questControl())
        control->onClose();
}

// --- The list ----------------------------------------------------------------------------

void QuestPanel::refreshView() {
    auto list = getList();
    auto control = questControl();
    if (!list)
        return;
    // Cleared before the control is checked, so without a control the list ends up empty rather
    // than showing old cells.
    list->removeAllItems();
    if (!control)
        return;
    if (flag == QuestControl::kDailyTab) {
        const auto& records = control->getDailyQuestList();
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (!records[i].taskRow().isRecord())
                continue;
            // The index is the place in the control's list, not among the cells shown. If record 1
            // has no task row, the first cell shown has index 2, and its lookups still reach the
            // right record.
            const int index = static_cast<int>(i) + 1;
            list->pushBackCustomItem(BasePanel::create<QuestDailyCellLayer>(
                control.get(), "QuestDailyCellLayer", core::Value::record({{"index", index}})));
        }
        return;
    }
    // The game cells share a single list item as large as the list, which lets them be placed side
    // by side by position.
    const engine::Size size = list->getContentSize();
    auto item = engine::Widget::create();
    item->setContentSize(size);
    const auto& records = control->getGameQuestList();
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!records[i].taskRow().isRecord())
            continue;
        const int index = static_cast<int>(i) + 1;
        auto cell = BasePanel::create<QuestGameCellLayer>(control.get(), "QuestGameCellLayer",
                                                          core::Value::record({{"index", index}}));
        // Each in the middle of its half.
        cell->setAnchorPoint({0.5, 0.5});
        // With two game quests and a width of 800, index 1 lands at 800 * 1 / 4 = 200 and index 2
        // at 800 * 3 / 4 = 600. A skipped quest leaves its half empty.
        cell->setPosition(size.width * (2 * index - 1) / (2.0 * QuestControl::kGameQuests), size.height / 2);
        item->addChild(cell);
    }
    list->pushBackCustomItem(item);
}

// --- Chests --------------------------------------------------------------------------------

void QuestPanel::refreshChestStarStep() {
    // On chest 1 the higher bars may still be full from before, and chestPass makes no step for a
    // higher chest that is not reached, so they are emptied here. Run after
    // refreshChestProgressView, this would wipe the progress of chest 1 as well.
    if (GameDataCenter::instance().UserInfo->starStep() != 1)
        return;
    for (int n = 1; n <= kChests; ++n)
        setChestProgress(n, 0, false);
}

void QuestPanel::refreshChestProgressView(bool isPlay) {
    const UserInfo& user = *GameDataCenter::instance().UserInfo;
    const auto pass =
        QuestNumbers::chestPass(user.starStep(), user.starNum(), QuestNumbers::starThresholds());
    // Order matters when a chest is listed twice: the later step replaces the earlier one, and an
    // animated fill starts over from 0.
    for (const auto& set : pass.sets)
        setChestProgress(set.chest, set.percent, isPlay);
    // Asked for after the bars have their new values or have started to fill; the popup does not
    // wait for a fill to end.
    if (pass.popup) {
        if (auto control = questControl())
            control->showChestPop(*pass.popup);
    }
}

void QuestPanel::setChestProgress(int chest, int percent, bool isPlay) {
    auto bar = getChestBar(chest);
    if (!bar)
        return;
    if (isPlay) {
        progressMoveTo(bar, 0, percent);
        return;
    }
    // A fill still running would go on to overwrite the value set on the next line.
    bar->stopActionByTag(kFillTag);
    bar->setPercentage(percent);
}

void QuestPanel::progressMoveTo(const std::shared_ptr<engine::ProgressBar>& bar, double from, double to,
                                double seconds) {
    if (!bar)
        return;
    // The shared tag keeps one fill at a time on a bar, so two of them cannot pull it to different
    // ends.
    bar->stopActionByTag(kFillTag);
    // A target of practically 0 is set directly, as there is nothing to animate.
    if (to < 0.0001) {
        bar->setPercentage(to);
        return;
    }
    bar->setPercentage(from);
    auto fill = engine::ProgressTo::create(seconds, from, to);
    fill->setTag(kFillTag);
    bar->runAction(fill);
}

CoinsAnimationNode::Ptr QuestPanel::flyCoinsView(const engine::Node::Ptr& button) {
    return CoinFlight::fly(shared_from_this(), button, CoinFlight::kReward);
}

} // namespace app
