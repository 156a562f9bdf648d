/*
 * Draws a daily quest from numbers worked out by QuestNumbers, with need and the capped step
 * feeding the label, the choice of group and the bar alike, so the three agree.
 */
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

QuestDailyCellLayer::QuestDailyCellLayer() : QuestCellLayer(QuestControl::kDailySign) {}

void QuestDailyCellLayer::draw(const QuestRecord& quest, const core::Value& row) {
    const std::int64_t level = GameDataCenter::instance().UserInfo->level();
    const std::int64_t need = QuestNumbers::need(quest, row.getInt("number"));
    // Capped for the label: 12 done of 10 shows "10/10". The cap leaves step >= need true, so
    // completion is still seen.
    const std::int64_t step = std::min(QuestNumbers::step(quest), need);

    LabelText::set(getNode("winLabel"), QuestNumbers::rewardText(QuestNumbers::reward(row, level)));
    LabelText::set(getNode("stepLabel"), std::to_string(step) + "/" + std::to_string(need));
    LabelText::set(getNode("descLabel"), row.getInt("type") == 2 ? QuestNumbers::winTotalText(need, level)
                                                                 : row.getString("task_des"));

    // A need of 0 counts as completed, and percent(0, 0) fills the bar to match.
    const bool completed = !quest.collected() && step >= need;
    S_V(getNode("progressTimerNode1"), !completed);
    S_V(getNode("progressTimerNode2"), completed);

    auto bar = engine::ProgressBar::createInPlaceOf(getNode("progressSprite"));
    if (bar)
        bar->setPercentage(QuestNumbers::percent(step, need));
    // The weak pointer does not keep the bar alive; getBar gives null once the bar is gone.
    mBar = bar;
}

} // namespace app
