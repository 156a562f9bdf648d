/*
 * Passes the cell's button press to GiftListControl and ignores it under any other control.
 */
#include "app/game/ui/gift/view/SendGiftCellLayer.h"

#include "app/game/ui/gift/control/GiftListControl.h"

namespace app {

void SendGiftCellLayer::onClickSendCallback(const engine::Widget::Ptr&) {
    if (auto control = std::dynamic_pointer_cast<GiftListControl>(getControl()))
        control->onSendGift();
}

} // namespace app
