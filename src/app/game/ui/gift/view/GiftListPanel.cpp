/*
 * Fills the send tab's list with one cell, which is given the same control as the panel.
 */
#include "app/game/ui/gift/view/GiftListPanel.h"

#include "app/game/ui/gift/view/SendGiftCellLayer.h"
#include "engine/ui/ListView.h"

namespace app {

void GiftListPanel::onCreate() {
    auto list = std::dynamic_pointer_cast<engine::ListView>(getNode("lv_gift_list"));
    if (!list)
        return;
    list->setScrollBarEnabled(false);
    list->setBounceEnabled(true);
    // Emptied first, so a repeated onCreate leaves one cell, not two.
    list->removeAllItems();
    list->pushBackCustomItem(BasePanel::create<SendGiftCellLayer>(getControl().get(), "SendGiftCellLayer"));
}

} // namespace app
