/*
 * Builds the friend list over the layout's frame and keeps it in step with the select-all box.
 * Entries go in through fillData and are read back from the list's data, so the list is the one
 * record of what is shown. Ticks live in the entries: checkSelectAll derives the box from them,
 * and onSelectAllCallback writes the box to them.
 */
#include "app/game/ui/gift/view/FriendPickerPanel.h"

#include "app/game/ui/gift/control/FriendPickerControl.h"
#include "app/game/ui/gift/view/FriendCellNode.h"

#include <algorithm>

namespace app {

void FriendPickerPanel::onCreate() {
    // The list doubles as the mark that setup is done; a repeated call must not build a second
    // list or add a second listener.
    if (mFriendList)
        return;
    auto frame = getNode("listview_content");
    if (frame) {
        // The frame lends the list its size, anchor, position and z-order, then stays hidden until
        // refreshView(true) shows it.
        frame->setVisible(false);
        mFriendList = QZScrollView::create<FriendCellNode>();
        ScrollViewLayout layout;
        layout.viewRect = {{0, 0}, frame->getContentSize()};
        layout.itemSize = {FriendCellNode::kWidth, FriendCellNode::kHeight};
        layout.direction = engine::ScrollDirection::Vertical;
        mFriendList->setLayoutSize(layout);
        mFriendList->setScrollBarEnabled(false);
        mFriendList->setAnchorPoint(frame->getAnchorPoint());
        mFriendList->setPosition(frame->getPosition());
        mFriendList->setName("friendList");
        if (auto parent = frame->getParent())
            parent->addChild(mFriendList, frame->getLocalZOrder());
    }
    if (auto box = selectAllBox()) {
        box->setEnabled(false);
        // Captured weakly, as the box belongs to this panel and a strong reference in its listener
        // would keep the panel alive.
        std::weak_ptr<FriendPickerPanel> weak = std::static_pointer_cast<FriendPickerPanel>(shared_from_this());
        box->addEventListener([weak](const engine::Widget::Ptr& sender, engine::CheckBoxEventType type) {
            if (auto self = weak.lock())
                self->onSelectAllCallback(sender, type);
        });
    }
}

std::shared_ptr<engine::CheckBox> FriendPickerPanel::selectAllBox() const {
    return std::dynamic_pointer_cast<engine::CheckBox>(getNode("cb_select_all"));
}

void FriendPickerPanel::refreshView(bool isGuest) {
    if (auto frame = getNode("listview_content"))
        frame->setVisible(isGuest);
    if (mFriendList)
        mFriendList->setVisible(!isGuest);
    // Nothing to tick before there are friends.
    for (const char* name : {"cb_select_all", "lbl_select_all"}) {
        if (auto n = getNode(name))
            n->setVisible(!isGuest);
    }
}

void FriendPickerPanel::fillData(const std::vector<FriendEntry::Ptr>& entries) {
    if (mFriendList)
        mFriendList->setDataProvider(FriendEntry::toItems(entries));
    if (auto box = selectAllBox())
        box->setEnabled(!entries.empty());
}

void FriendPickerPanel::clearQZScrollView() {
    if (mFriendList)
        mFriendList->removeAllItem();
}

std::vector<FriendEntry::Ptr> FriendPickerPanel::listedEntries() const {
    std::vector<FriendEntry::Ptr> out;
    if (!mFriendList)
        return out;
    const core::Value items = mFriendList->getDataProvider();
    // Reads the data items instead of the renderers, so friends scrolled out of sight count too.
    for (const auto& item : items.items()) {
        if (auto entry = FriendEntry::fromItem(item))
            out.push_back(std::move(entry));
    }
    return out;
}

void FriendPickerPanel::checkSelectAll() {
    auto box = selectAllBox();
    if (!box)
        return;
    const auto entries = listedEntries();
    // all_of is true for an empty list, so without the first test the box would be ticked with
    // nobody listed. With ten friends and nine ticked it is unticked.
    box->setSelected(!entries.empty() &&
                     std::all_of(entries.begin(), entries.end(), [](const auto& e) { return e->isSelected; }));
}

void FriendPickerPanel::onSelectAllCallback(const engine::Widget::Ptr&, engine::CheckBoxEventType type) {
    const bool on = type == engine::CheckBoxEventType::Selected;
    // Each listed entry gets the flag, on screen or not. The list is invalidated only afterwards,
    // so that the rows are drawn from the new flags.
    for (const auto& entry : listedEntries())
        entry->isSelected = on;
    if (mFriendList)
        mFriendList->invalidate();
}

void FriendPickerPanel::onConnectFBCallback(const engine::Widget::Ptr&) {
    if (auto control = std::dynamic_pointer_cast<FriendPickerControl>(getControl()))
        control->onConnectFacebook();
}

void FriendPickerPanel::onClickCloseCallback(const engine::Widget::Ptr&) {
    if (auto control = getControl())
        control->removeSelf();
}

} // namespace app
