/*
 * Passes taps on the quest and gift buttons to BottomBarControl; when the panel's control is
 * absent or of another class, the tap does nothing.
 */
#include "app/game/ui/lobby/view/BottomBarPanel.h"

#include "app/game/ui/lobby/control/BottomBarControl.h"

namespace app {

void BottomBarPanel::onClickQuestCallbak(const engine::Widget::Ptr&) {
    if (auto control = std::dynamic_pointer_cast<BottomBarControl>(getControl())) control->onShowQuest();
}

void BottomBarPanel::onClickGiftCallbak(const engine::Widget::Ptr&) {
    if (auto control = std::dynamic_pointer_cast<BottomBarControl>(getControl())) control->onShowGift();
}

} // namespace app
