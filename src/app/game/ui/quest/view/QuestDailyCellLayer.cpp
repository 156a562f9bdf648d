#include "app/game/ui/quest/view/QuestDailyCellLayer.h"

#include "app/data/GameDataCenter.h"
#include "app/framework/util/LabelText.h"
#include "app/game/ui/quest/control/QuestControl.h"
#include "app/game/ui/quest/model/QuestNumbers.h"
#include "app/game/ui/quest/model/QuestRecord.h"

#include "app/framework/util/NodeHelpers.h"

#include <algorithm>
#include <string>

namespace app {

std::shared_ptr<QuestControl> QuestDailyCellLayer::questControl() const {
    return std::dynamic_pointer_cast<QuestControl>(getControl());
}

int QuestDailyCellLayer::getIndex() const {
    return static_cast<int>(resArgs.getInt("index"));
}

const QuestRecord* QuestDailyCellLayer::record() const {
    auto control = questControl();
    const int index = getIndex();
    if (!control || index < 1 || index > static_cast<int>(control->getDailyQuestList().size()))
        return nullptr;
    return &control->getDailyQuestList()[static_cast<std::size_t>(index - 1)];
}

void QuestDailyCellLayer::onCreate() {
    if (mCreated)
        return;
    mCreated = true;
    const QuestRecord* quest = record();
    const core::Value row = quest ? quest->taskRow() : core::Value();
    if (!row.isRecord())
        return;
    const std::int64_t level = GameDataCenter::instance().UserInfo->level();
    const std::int64_t need = QuestNumbers::need(*quest, row.getInt("number"));
    const std::int64_t step = std::min(QuestNumbers::step(*quest), need);

    LabelText::set(getNode("winLabel"), QuestNumbers::rewardText(QuestNumbers::reward(row, level)));
    LabelText::set(getNode("stepLabel"), std::to_string(step) + "/" + std::to_string(need));
    LabelText::set(getNode("descLabel"), row.getInt("type") == 2 ? QuestNumbers::winTotalText(need, level)
                                                                 : row.getString("task_des"));

    const bool completed = !quest->collected() && step >= need;
    S_V(getNode("progressTimerNode1"), !completed);
    S_V(getNode("progressTimerNode2"), completed);

    auto bar = engine::ProgressBar::createInPlaceOf(getNode("progressSprite"));
    if (bar)
        bar->setPercentage(QuestNumbers::percent(step, need));
    mBar = bar;
}

void QuestDailyCellLayer::onClickCollectCallback(const engine::Widget::Ptr&) {
    auto control = questControl();
    const QuestRecord* quest = record();
    if (!control || !quest || !quest->taskId)
        return;
    control->requestTaskReward(
        *quest->taskId,
        QuestControl::RewardRequest{getIndex(), QuestControl::kDailySign, getNode("collectBtn")});
}

} // namespace app
