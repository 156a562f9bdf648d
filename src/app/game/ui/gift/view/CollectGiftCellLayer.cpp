/*
 * Draws a gift or an invite entry into one shared layout and passes the button clicks to the
 * collect control. setInfo keeps the entry that both click handlers read later, and its isInvite
 * decides which nodes show and which click counts.
 */
#include "app/game/ui/gift/view/CollectGiftCellLayer.h"

#include "app/data/ConfigDataCenter.h"
#include "app/framework/util/LabelText.h"
#include "app/game/ui/gift/control/GiftCollectListControl.h"

namespace app {

void CollectGiftCellLayer::setInfo(const GiftEntry::Ptr& entry) {
    // Stored before the null test, so that after a null entry both click handlers do nothing.
    mEntry = entry;
    if (!entry)
        return;
    if (auto name = getNode("nameLabel"))
        LabelText::set(*name, entry->sendname);
    auto desc = getNode("descLabel");
    if (desc && !entry->isInvite) {
        // A kind the table does not know keeps the layout's own text.
        const core::Value row = ConfigDataCenter::getData("dict_gift", static_cast<std::int64_t>(entry->giftId));
        if (row.isRecord() && row.get("desc").isString())
            LabelText::set(*desc, row.getString("desc"));
    }
    if (desc)
        desc->setVisible(!entry->isInvite);
    if (auto hint = getNode("inviteHint"))
        hint->setVisible(entry->isInvite);
    if (auto b = getNode("collectButton"))
        b->setVisible(!entry->isInvite);
    if (auto b = getNode("inviteButton"))
        b->setVisible(entry->isInvite);
}

void CollectGiftCellLayer::onClickCollectCallback(const engine::Widget::Ptr&) {
    auto control = std::dynamic_pointer_cast<GiftCollectListControl>(getControl());
    // Both buttons exist in each row and differ only in visibility, so the handler checks the
    // entry's kind again before its id is used.
    if (control && mEntry && !mEntry->isInvite)
        control->onCollectGift({mEntry->id});
}

void CollectGiftCellLayer::onClickInviteCallback(const engine::Widget::Ptr&) {
    auto control = std::dynamic_pointer_cast<GiftCollectListControl>(getControl());
    if (control && mEntry && mEntry->isInvite)
        control->onInviteFriend(mEntry->fbId);
}

} // namespace app
