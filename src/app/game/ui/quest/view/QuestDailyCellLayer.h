#pragma once
// QuestDailyCellLayer: one daily quest in the quest window's list, built
// with {index} (1 to 3) and drawn once, when it enters the list, from its
// record (QuestControl::getDailyQuestList) and the quest's user_task row:
//
//   "winLabel"   "Get " + the reward, comma grouped, + " coins"
//   "descLabel"  type 2: "win a total of " + need x m + " Coins"; any other
//                type: the task's task_des
//   "stepLabel"  step (at most need) + "/" + need, plain numbers
//   bar          in place of "progressSprite", 100 x step / need
//   groups       collected (state 1): the in-progress group
//                ("progressTimerNode1") with its full bar; else complete
//                (step >= need): the completed group ("progressTimerNode2",
//                with the collect button); else the in-progress group
//
// The collect button asks the window to collect (sign 1; QuestCellLayer);
// the window rebuilds the cells after its payout. Numbers: QuestNumbers.

#include "app/game/ui/quest/view/QuestCellLayer.h"
#include "engine/ui/ProgressNode.h"

#include <memory>

namespace app {

class QuestDailyCellLayer : public QuestCellLayer {
public:
    static constexpr PanelResource<QuestDailyCellLayer> RESOURCE_FILENAME{"quest/QuestDailyCellLayer.csb"};
    static void bindableHandlers(PanelHandlers& h) { QuestCellLayer::bindableHandlers(h); }

    QuestDailyCellLayer();

    std::shared_ptr<engine::ProgressBar> getBar() const { return mBar.lock(); }

protected:
    void draw(const QuestRecord& quest, const core::Value& row) override;

private:
    std::weak_ptr<engine::ProgressBar> mBar;
};

} // namespace app
