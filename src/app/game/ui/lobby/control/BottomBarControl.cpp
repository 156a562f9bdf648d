/*
 * Shows the lobby's bottom bar and opens other modules by name when its buttons ask for them. It
 * keeps no reference to its panel, because nothing here updates the bar after it is shown.
 */
#include "app/game/ui/lobby/control/BottomBarControl.h"

#include "app/framework/command/Command.h"
#include "app/game/ui/lobby/view/BottomBarPanel.h"

namespace app {

void BottomBarControl::createView(const core::Value&) {
    auto panel = BasePanel::create<BottomBarPanel>(this, "BottomBarPanel");
    Command::showDecoratePanel(this, panel, DecorateDirection::CentreBottom);
}

void BottomBarControl::destroyModule() { BaseControl::destroyModule(); }

void BottomBarControl::onShowQuest() { Command::createModule("QuestControl", 1); }

void BottomBarControl::onShowGift() {
    // The window first: its send tab opens inside it.
    Command::createModule("GiftControl");
    Command::createModule("GiftListControl", core::Value::record({{"isShowAni", true}}));
}

} // namespace app
