/*
 * Forwards the tab and close buttons to GiftControl and switches the tab markers; a press does
 * nothing when the control is gone or of another type.
 */
#include "app/game/ui/gift/view/GiftPanel.h"

#include "app/game/ui/gift/control/GiftControl.h"

namespace app {

void GiftPanel::onCreate() {
    // The send tab is the first one shown; later entries keep the mark.
    if (!marked_)
        markTab(true);
}

void GiftPanel::markTab(bool send) {
    // Set even when a marker node is missing, so a later onCreate does not move the mark back to
    // the send tab.
    marked_ = true;
    if (auto n = getNode("sendGift"))
        n->setVisible(send);
    if (auto n = getNode("collectGift"))
        n->setVisible(!send);
}

void GiftPanel::onSendGiftCallback(const engine::Widget::Ptr&) {
    if (auto control = std::dynamic_pointer_cast<GiftControl>(getControl()))
        control->showSendTab();
}

void GiftPanel::onCollectGiftCallback(const engine::Widget::Ptr&) {
    if (auto control = std::dynamic_pointer_cast<GiftControl>(getControl()))
        control->showCollectTab();
}

void GiftPanel::onClickCloseCallback(const engine::Widget::Ptr&) {
    if (auto control = std::dynamic_pointer_cast<GiftControl>(getControl()))
        control->close();
}

} // namespace app
