#pragma once
// QuestPanel: the quest window's panel. Two tab buttons over the list of
// quest cells ("listview_content"), the tab's own look ("dailyQuest" or
// "gameQuest", exactly one shown), the close button, and the four star
// chests ("chest1" to "chest4") with their bars, built in place of the
// pictures "proSprite1" to "proSprite4" and filling from the left.
//
// List. Daily tab: one cell per daily quest, in order. Game tab: one item
// the size of the list holding the two game cells side by side (quest 1 on
// the left), centred on its height. A quest the client cannot show (no task
// id, or no user_task row for it) gets no cell.
//
// Chest bars (QuestNumbers::chestPass for the redraw's steps). A redraw
// without animation sets each bar at once; with it, each bar set stops the
// fill it was running, starts again from 0 and fills linearly to its value
// in 0.5 s (a value below 0.0001 is set at once), so a bar set twice in one
// redraw shows only the last fill. Chests do nothing when tapped.

#include "app/framework/view/BasePanel.h"
#include "app/game/component/CoinsAnimationNode.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ProgressNode.h"

#include <array>
#include <memory>

namespace app {

class QuestControl;

class QuestPanel : public BasePanel {
public:
    static constexpr PanelResource<QuestPanel> RESOURCE_FILENAME{"quest/QuestLayer.csb"};
    static void bindableHandlers(PanelHandlers& h) {
        BasePanel::bindableHandlers(h);
        h.add("onDailyQuestCallback", &QuestPanel::onDailyQuestCallback);
        h.add("onGameQuestCallback", &QuestPanel::onGameQuestCallback);
        h.add("onClickChestCallback", &QuestPanel::onClickChestCallback);
        h.add("onClickCloseCallback", &QuestPanel::onClickCloseCallback);
    }

    static constexpr double kFillTime = 0.5;
    static constexpr int kFillTag = 5111;
    static constexpr int kChests = 4;

    void onDailyQuestCallback(const engine::Widget::Ptr& sender);
    void onGameQuestCallback(const engine::Widget::Ptr& sender);
    void onClickChestCallback(const engine::Widget::Ptr& sender);
    void onClickCloseCallback(const engine::Widget::Ptr& sender);

    // All four bars at 0 at once when a new chest cycle has begun (starStep
    // is 1 again); otherwise nothing changes.
    void refreshChestStarStep();
    // Redraws the bars from starStep and starNum; opens the popup of the
    // current chest when it is full.
    void refreshChestProgressView(bool isPlay);
    void setChestProgress(int chest, int percent, bool isPlay);
    void progressMoveTo(const std::shared_ptr<engine::ProgressBar>& bar, double from, double to,
                        double seconds = kFillTime);
    // Empties the list and fills it for the current tab.
    void refreshView();
    // The coin flight of a collect, from its button.
    CoinsAnimationNode::Ptr flyCoinsView(const engine::Node::Ptr& button);

    int getFlag() const { return flag; }
    std::shared_ptr<engine::ListView> getList() const;
    std::shared_ptr<engine::ProgressBar> getChestBar(int chest) const;

protected:
    void onCreate() override;
    void onDestroy() override {}

private:
    void showTab(int tab);
    std::shared_ptr<QuestControl> questControl() const;

    int flag = 1;
    bool mCreated = false;
    std::array<std::weak_ptr<engine::ProgressBar>, kChests> mChestBars;
};

} // namespace app
