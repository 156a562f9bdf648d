/*
 * Shows the send tab and opens the friend picker from it.
 */
#include "app/game/ui/gift/control/GiftListControl.h"

#include "app/framework/command/Command.h"
#include "app/game/ui/gift/control/SendFriendControl.h"
#include "app/game/ui/gift/view/GiftListPanel.h"

namespace app {

void GiftListControl::createView(const core::Value& argu) {
    // Takes a record with isShowAni exactly true; no argument, or another value, means the tab
    // appears without animation.
    const bool animated = argu.isRecord() && argu.get("isShowAni") == core::Value(true);
    auto panel = BasePanel::create<GiftListPanel>(this, "GiftListPanel");
    Command::showPanel(this, panel, core::Value::record({{"isShowAni", animated}}));
}

void GiftListControl::onSendGift() { Command::createModule(SendFriendControl::kModuleName); }

} // namespace app
