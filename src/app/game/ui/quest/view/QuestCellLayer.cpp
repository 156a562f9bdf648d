/*
 * Finds the cell's record through the window's control by sign and index, and hands it with its
 * task row to the subclass's draw. The record is looked up afresh for drawing and for each click,
 * and no pointer to it is kept in the cell.
 */
#include "app/game/ui/quest/view/QuestCellLayer.h"

#include "app/game/ui/quest/control/QuestControl.h"
#include "app/game/ui/quest/model/QuestRecord.h"

namespace app {

std::shared_ptr<QuestControl> QuestCellLayer::questControl() const {
    return std::dynamic_pointer_cast<QuestControl>(getControl());
}

int QuestCellLayer::getIndex() const {
    return static_cast<int>(resArgs.getInt("index"));
}

const QuestRecord* QuestCellLayer::record() const {
    auto control = questControl();
    return control ? control->getQuest(mSign, getIndex()) : nullptr;
}

void QuestCellLayer::onCreate() {
    // The scene enters a cell once; a second entry keeps what was drawn.
    if (mCreated)
        return;
    mCreated = true;
    const QuestRecord* quest = record();
    const core::Value row = quest ? quest->taskRow() : core::Value();
    if (row.isRecord())
        draw(*quest, row);
}

void QuestCellLayer::onClickCollectCallback(const engine::Widget::Ptr&) {
    auto control = questControl();
    const QuestRecord* quest = record();
    // A quest without a task id has nothing to ask a reward for, so the click is dropped.
    if (!control || !quest || !quest->taskId)
        return;
    control->requestTaskReward(*quest->taskId,
                               QuestControl::RewardRequest{getIndex(), mSign, getNode("collectBtn")});
}

} // namespace app
