/*
 * Switches the collect tab between its list and its empty state and turns entries into rows.
 * refreshView asks the control for the gifts, and the entries come back through fillGiftList. The
 * rows themselves are the record of what is listed: removals and the list of gift ids both go by
 * the entry each row holds.
 */
#include "app/game/ui/gift/view/GiftCollectListPanel.h"

#include "app/data/GameDataCenter.h"
#include "app/framework/command/Command.h"
#include "app/game/ui/gift/control/GiftCollectListControl.h"
#include "app/game/ui/gift/control/InviteFriendControl.h"
#include "app/game/ui/gift/view/CollectGiftCellLayer.h"
#include "engine/ui/ListView.h"

#include <algorithm>

namespace app {

namespace {
std::shared_ptr<engine::ListView> listOf(const BasePanel& panel) {
    return std::dynamic_pointer_cast<engine::ListView>(panel.getNode("listview_content"));
}
} // namespace

void GiftCollectListPanel::onCreate() {
    if (loaded_)
        return;
    // Later calls stop at the flag, so the rows stay and the gifts are not asked for again.
    loaded_ = true;
    if (auto list = listOf(*this)) {
        list->setScrollBarEnabled(false);
        list->setBounceEnabled(true);
    }
    refreshView();
}

void GiftCollectListPanel::refreshView() {
    if (GameDataCenter::instance().LoginInfo->guest) {
        showState(false);
        return;
    }
    // Cleared before asking, because fillGiftList appends: without this, a second refresh would
    // list the gifts twice.
    if (auto list = listOf(*this))
        list->removeAllItems();
    if (auto control = std::dynamic_pointer_cast<GiftCollectListControl>(getControl()))
        control->fetchGiftList();
}

void GiftCollectListPanel::showState(bool list) {
    if (auto n = getNode("collectNode"))
        n->setVisible(list);
    if (auto n = getNode("noCollectNode"))
        n->setVisible(!list);
    // Beside the collect-all button in the list state; alone, centred, in
    // the empty one.
    if (auto invite = getNode("btn_invite_friends")) {
        // The layout's own x is remembered before the first move, since it is lost afterwards.
        // With x 500 and a panel 600 wide, the empty state puts the button at 300 and the list
        // state back at 500.
        if (!inviteX_)
            inviteX_ = invite->getPositionX();
        invite->setPositionX(list ? *inviteX_ : getContentSize().width / 2);
    }
}

void GiftCollectListPanel::fillGiftList(const std::vector<GiftEntry::Ptr>& entries) {
    showState(!entries.empty());
    auto list = listOf(*this);
    if (!list)
        return;
    for (const auto& entry : entries) {
        // The row is given this panel's control because its click handlers look for a
        // GiftCollectListControl there.
        auto row = BasePanel::create<CollectGiftCellLayer>(getControl().get(), "CollectGiftCellLayer");
        row->setInfo(entry);
        list->pushBackCustomItem(row);
    }
}

std::vector<std::shared_ptr<CollectGiftCellLayer>> GiftCollectListPanel::rows() const {
    std::vector<std::shared_ptr<CollectGiftCellLayer>> out;
    if (auto list = listOf(*this)) {
        for (const auto& item : list->getItems()) {
            if (auto row = std::dynamic_pointer_cast<CollectGiftCellLayer>(item))
                out.push_back(std::move(row));
        }
    }
    return out;
}

void GiftCollectListPanel::removeItems(const std::vector<std::uint32_t>& ids) {
    auto list = listOf(*this);
    if (!list)
        return;
    // rows() returns a separate vector, so removing from the list does not disturb the loop. With
    // ids 7 and 9, the rows 5, 7, invite, 9 become 5, invite.
    for (const auto& row : rows()) {
        const auto& entry = row->entry();
        if (entry && !entry->isInvite && std::find(ids.begin(), ids.end(), entry->id) != ids.end())
            list->removeCustomItem(row);
    }
}

std::vector<std::uint32_t> GiftCollectListPanel::listedGiftIds() const {
    std::vector<std::uint32_t> ids;
    for (const auto& row : rows()) {
        // An invite's id is 0 and names no gift, so it must not get among the ids.
        if (row->entry() && !row->entry()->isInvite)
            ids.push_back(row->entry()->id);
    }
    return ids;
}

void GiftCollectListPanel::onCollectAllCallback(const engine::Widget::Ptr&) {
    if (auto control = std::dynamic_pointer_cast<GiftCollectListControl>(getControl()))
        control->onCollectAll();
}

void GiftCollectListPanel::onInviteFriendsCallback(const engine::Widget::Ptr&) {
    Command::createModule(InviteFriendControl::kModuleName);
}

} // namespace app
