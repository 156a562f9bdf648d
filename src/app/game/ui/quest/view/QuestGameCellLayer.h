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
// to collect (sign 2).

#include "app/framework/view/BasePanel.h"
#include "engine/ui/ProgressNode.h"

#include <memory>

namespace app {

class QuestControl;
struct QuestRecord;

class QuestGameCellLayer : public BasePanel {
public:
    static constexpr PanelResource<QuestGameCellLayer> RESOURCE_FILENAME{"quest/QuestGameCellLayer.csb"};
    static void bindableHandlers(PanelHandlers& h) {
        BasePanel::bindableHandlers(h);
        h.add("onClickCollectCallback", &QuestGameCellLayer::onClickCollectCallback);
    }
    static constexpr std::int64_t kSmallRewardLevel = 800;
    static constexpr double kSmallRewardScale = 0.9;

    void onClickCollectCallback(const engine::Widget::Ptr& sender);

    int getIndex() const;
    std::shared_ptr<engine::RadialProgress> getProgress() const { return mProgress.lock(); }

protected:
    void onCreate() override;
    void onDestroy() override {}

private:
    const QuestRecord* record() const;
    std::shared_ptr<QuestControl> questControl() const;

    bool mCreated = false;
    std::weak_ptr<engine::RadialProgress> mProgress;
};

} // namespace app
