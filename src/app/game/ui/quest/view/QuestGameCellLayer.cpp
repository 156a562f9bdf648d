/*
 * Draws a game quest in one go: pictures first, then the task text chosen by the row's common and
 * type, then the reward and the progress. QuestNumbers supplies the figures, and the same need and
 * step decide both the group shown and the percent.
 */
#include "app/game/ui/quest/view/QuestGameCellLayer.h"

#include "app/data/GameDataCenter.h"
#include "app/framework/util/LabelText.h"
#include "app/game/ui/quest/control/QuestControl.h"
#include "app/game/ResourceManager.h"
#include "app/game/ui/quest/model/QuestNumbers.h"
#include "app/game/ui/quest/model/QuestRecord.h"
#include "engine/scene/Sprite.h"

#include "app/framework/util/NodeHelpers.h"

#include <string>

namespace app {

QuestGameCellLayer::QuestGameCellLayer() : QuestCellLayer(QuestControl::kGameSign) {}

void QuestGameCellLayer::draw(const QuestRecord& quest, const core::Value& row) {
    const std::int64_t level = GameDataCenter::instance().UserInfo->level();
    const std::int64_t need = QuestNumbers::need(quest, row.getInt("number"));
    // Not capped at need as in the daily cell, because the count itself is not shown here and
    // percent stops at 100: 12 of 10 still gives "100%".
    const std::int64_t step = QuestNumbers::step(quest);

    ResourceManager::loadSpriteTexture(std::dynamic_pointer_cast<engine::Sprite>(getNode("starSprite")),
                                       "quest/quest_xing_" + std::to_string(row.getInt("star_level")) +
                                           ".png");
    ResourceManager::loadSpriteTexture(std::dynamic_pointer_cast<engine::Sprite>(getNode("machineSprite")),
                                       "quest/machine" + std::to_string(quest.gameMId) + ".png");
    auto card = getNode("cardSprite");
    auto preDesc = getNode("preDescLabel");
    // Both are hidden before the branches below, so just the card case has to show them again.
    S_V(card, false);
    S_V(preDesc, false);

    auto task = getNode("taskLabel");
    auto desc = getNode("descLabel");
    const std::int64_t common = row.getInt("common");
    const std::int64_t type = row.getInt("type");
    if (common == 2 || common == 3) {
        // Type 7 means a card only together with common 3; with common 2 it falls to the plain
        // task text.
        const bool cards = common == 3 && type == 7;
        // The two labels are switched as a pair, so a row handled here shows one of them and hides
        // the other.
        S_V(task, !cards);
        S_V(desc, cards);
        if (cards) {
            LabelText::set(desc, std::to_string(need));
            S_V(preDesc, true);
            S_V(card, true);
            ResourceManager::loadSpriteTexture(std::dynamic_pointer_cast<engine::Sprite>(card),
                                               "quest/" + row.getString("wheel_bonus") + ".png");
        } else {
            LabelText::set(task, common == 2 && type == 2 ? QuestNumbers::winTotalText(need, level)
                                                          : row.getString("task_des"));
        }
    }

    if (auto win = getNode("winLabel")) {
        LabelText::set(win, QuestNumbers::rewardText(QuestNumbers::reward(row, level)));
        // The factor is applied to the scale the label has now, so a second draw would shrink it
        // again, from 0.9 to 0.81 of the layout's size. This relies on the base class drawing a
        // cell once.
        if (level >= kSmallRewardLevel)
            win->setScale(win->getScale() * kSmallRewardScale);
    }

    const bool completed = step >= need;
    S_V(getNode("progressTimerNode1"), !completed);
    S_V(getNode("progressTimerNode2"), completed);

    // Rounded down, so 199 of 200 shows "99%" and "100%" appears only when step has reached need,
    // in line with the completed group.
    const int percent = QuestNumbers::percent(step, need);
    LabelText::set(getNode("stepLabel"), std::to_string(percent) + "%");
    auto progress = engine::RadialProgress::createInPlaceOf(getNode("questProgress"));
    if (progress)
        progress->setPercentage(percent);
    mProgress = progress;
}

} // namespace app
