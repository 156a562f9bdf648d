#pragma once
// QuestGameCellLayer: one game quest (a quest tied to one machine) in the
// quest window, built with {index} (1 or 2) and drawn once, when it enters
// the list, from its record (QuestControl::getGameQuestList) and the
// quest's user_task row:
//
//   "starSprite"     "quest/quest_xing_" + star_level + ".png"
//   "machineSprite"  "quest/machine" + the quest's machine id + ".png"
//   the task text by the row's `common` and `type`:
//     common 2, type 2      "taskLabel": "win a total of " + need x m + " Coins"
//     common 2, other type  "taskLabel": task_des
//     common 3, type 7      "preDescLabel" (its own text), the card
//                           "cardSprite" ("quest/" + wheel_bonus + ".png")
//                           and "descLabel": need, plain
//     common 3, other type  "taskLabel": task_des
//     any other common      "taskLabel" and "descLabel" as the layout has them
//   (the card and "preDescLabel" are hidden unless named, the labels not
//   named for a row hidden)
//   "winLabel"       "Get " + the reward, comma grouped, + " coins" (at 0.9
//                    of its size from level 800 on)
//   groups           complete (step >= need): "progressTimerNode2" with the
//                    collect button; else "progressTimerNode1"
//   "stepLabel"      the percent, 100 x step / need rounded down and at most
//                    100, + "%"; a radial progress in place of
//                    "questProgress" shows it
//
// Game quests have no collected state. The collect button asks the window
// to collect (sign 2; QuestCellLayer).

#include "app/game/ui/quest/view/QuestCellLayer.h"
#include "engine/ui/ProgressNode.h"

#include <cstdint>
#include <memory>

namespace app {

class QuestGameCellLayer : public QuestCellLayer {
public:
    static constexpr PanelResource<QuestGameCellLayer> RESOURCE_FILENAME{"quest/QuestGameCellLayer.csb"};
    static void bindableHandlers(PanelHandlers& h) { QuestCellLayer::bindableHandlers(h); }
    static constexpr std::int64_t kSmallRewardLevel = 800;
    static constexpr double kSmallRewardScale = 0.9;

    QuestGameCellLayer();

    std::shared_ptr<engine::RadialProgress> getProgress() const { return mProgress.lock(); }

protected:
    void draw(const QuestRecord& quest, const core::Value& row) override;

private:
    std::weak_ptr<engine::RadialProgress> mProgress;
};

} // namespace app
