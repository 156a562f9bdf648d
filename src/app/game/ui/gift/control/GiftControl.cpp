/*
 * Keeps the window's frame and swaps the tab modules by name. Choosing a tab marks it, destroys
 * the other tab's module and then creates its own, so the old content goes first. createView
 * chooses no tab; that takes a separate step.
 */
#include "app/game/ui/gift/control/GiftControl.h"

#include "app/framework/command/Command.h"
#include "app/framework/view/BackGroundPanel.h"
#include "app/game/ui/gift/control/GiftCollectListControl.h"
#include "app/game/ui/gift/control/GiftListControl.h"
#include "app/game/ui/gift/view/GiftPanel.h"

namespace app {

void GiftControl::createView(const core::Value&) {
    // A tap beside the window does nothing: only the close button ends it.
    auto self = std::static_pointer_cast<BaseControl>(shared_from_this());
    Command::showPanel(this, BackGroundPanel::create(self, core::Value::record({{"isQuickClose", false}})));
    auto panel = BasePanel::create<GiftPanel>(this, "GiftPanel");
    mPanel = panel;
    Command::showPanel(this, panel, core::Value::record({{"isShowAni", true}}));
}

void GiftControl::showSendTab() {
    if (auto p = panel())
        p->markTab(true);
    Command::destroyModule(GiftCollectListControl::kModuleName);
    Command::createModule(GiftListControl::kModuleName);
}

void GiftControl::showCollectTab() {
    if (auto p = panel())
        p->markTab(false);
    Command::destroyModule(GiftListControl::kModuleName);
    Command::createModule(GiftCollectListControl::kModuleName);
}

void GiftControl::close() {
    Command::destroyModule(GiftCollectListControl::kModuleName);
    Command::destroyModule(GiftListControl::kModuleName);
    // Keeps this object alive until the method returns, even if removeSelf lets go of the last
    // other reference.
    auto keep = shared_from_this();
    removeSelf();
}

} // namespace app
