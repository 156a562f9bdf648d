/*
 * Draws a friend's name, tick box and picture from the entry and writes ticks back to it. The
 * entry's isSelected is the lasting state: setInfo copies it to the box, and the box's listener
 * copies a change back before the picker's control is told.
 */
#include "app/game/ui/gift/view/FriendCellLayer.h"

#include "app/framework/util/LabelText.h"
#include "app/game/ui/gift/control/FriendPickerControl.h"
#include "engine/scene/Sprite.h"
#include "qz/NetImageView.h"

namespace app {

bool FriendCellLayer::isSelectable(const FriendEntry&) const { return true; }

void FriendCellLayer::setInfo(const FriendEntry::Ptr& entry) {
    mEntry = entry;
    auto box = std::dynamic_pointer_cast<engine::CheckBox>(getNode("cb_select"));
    // setInfo runs on each redraw, so the flag keeps the listener from being added again. It
    // captures the row weakly, because a box inside the row must not keep that row alive.
    if (box && !listening_) {
        listening_ = true;
        std::weak_ptr<FriendCellLayer> weak = std::static_pointer_cast<FriendCellLayer>(shared_from_this());
        box->addEventListener([weak](const engine::Widget::Ptr& sender, engine::CheckBoxEventType type) {
            if (auto self = weak.lock())
                self->onSelectFriendCallback(sender, type);
        });
    }
    if (!entry)
        return;
    if (auto name = getNode("lbl_name"))
        LabelText::set(*name, entry->name);
    if (box) {
        box->setSelected(entry->isSelected);
        const bool selectable = isSelectable(*entry);
        box->setVisible(selectable);
        box->setEnabled(selectable);
    }
    drawAvatar(*entry);
}

void FriendCellLayer::drawAvatar(const FriendEntry& entry) {
    auto place = std::dynamic_pointer_cast<engine::Sprite>(getNode("spr_avatar"));
    if (!place)
        return;
    // The downloaded picture lies one z-order above the placeholder, so it has to go before the
    // default texture can be seen.
    if (entry.avatar.empty()) {
        if (mAvatar) {
            mAvatar->removeFromParent();
            mAvatar.reset();
        }
        place->setTexture(kDefaultAvatar);
        return;
    }
    if (mAvatar && mAvatar->getUrl() == entry.avatar)
        return;
    if (mAvatar)
        mAvatar->removeFromParent();
    mAvatar = qz::NetImageView::createWithFileUrl(entry.avatar);
    // Size, anchor and position are copied from the placeholder, so the picture covers it exactly
    // as its sibling.
    mAvatar->setContentSize(place->getContentSize());
    mAvatar->setAnchorPoint(place->getAnchorPoint());
    mAvatar->setPosition(place->getPosition());
    if (auto parent = place->getParent())
        parent->addChild(mAvatar, place->getLocalZOrder() + 1);
}

void FriendCellLayer::onSelectFriendCallback(const engine::Widget::Ptr&, engine::CheckBoxEventType type) {
    auto entry = mEntry.lock();
    if (!entry)
        return;
    // The flag is set before the control is told, since the select-all state is worked out from
    // the entries' flags, not from the boxes.
    entry->isSelected = type == engine::CheckBoxEventType::Selected;
    if (auto control = std::dynamic_pointer_cast<FriendPickerControl>(getControl()))
        control->selectFriend();
}

} // namespace app
