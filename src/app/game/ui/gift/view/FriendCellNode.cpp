/*
 * Shows the row widget held by the entry it is given, comparing widgets by identity to decide
 * whether to keep or swap the row. It builds no rows itself.
 */
#include "app/game/ui/gift/view/FriendCellNode.h"

#include "app/game/ui/gift/view/FriendCellLayer.h"

namespace app {

FriendCellNode::FriendCellNode() {
    setContentSize({kWidth, kHeight});
    setAnchorPoint({0.5, 0.5});
}

void FriendCellNode::setInfo(const core::Value& data) {
    mInfo = data;
    auto entry = FriendEntry::fromItem(data);
    engine::Widget::Ptr cell = entry ? entry->cell : nullptr;
    auto held = mRow.lock();
    // Also taken when the item has no entry or no row: the old row is then dropped and nothing
    // replaces it.
    if (held && held != cell) {
        held->removeFromParent();
        held.reset();
        mRow.reset();
    }
    if (!held && cell) {
        if (cell->getParent())
            cell->removeFromParent();
        cell->setAnchorPoint({0.5, 0.5});
        cell->setPosition(kWidth / 2, kHeight / 2);
        addChild(cell);
        mRow = cell;
        held = cell;
    }
    if (auto row = std::dynamic_pointer_cast<FriendCellLayer>(held))
        row->setInfo(entry);
}

} // namespace app
