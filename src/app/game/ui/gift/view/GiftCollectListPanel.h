#pragma once
// The collect tab's panel: the list of gift and invite rows
// ("listview_content" inside "collectNode"), the empty state
// ("noCollectNode"), the collect-all button and the invite-friends button.
// It loads once, when it first enters the screen.

#include "app/framework/view/BasePanel.h"
#include "app/game/ui/gift/model/GiftEntry.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace app {

class CollectGiftCellLayer;

class GiftCollectListPanel : public BasePanel {
public:
    static constexpr PanelResource<GiftCollectListPanel> RESOURCE_FILENAME{"gift/GiftCollectListLayer.csb"};
    static void bindableHandlers(PanelHandlers& h) {
        BasePanel::bindableHandlers(h);
        h.add("onCollectAllCallback", &GiftCollectListPanel::onCollectAllCallback);
        h.add("onInviteFriendsCallback", &GiftCollectListPanel::onInviteFriendsCallback);
    }

    // The load: a guest gets the empty state and nothing is asked; anyone
    // else an empty list while the gifts are asked for.
    void refreshView();
    // The list state (or, without entries, the empty state) and one row per
    // entry, in order.
    void fillGiftList(const std::vector<GiftEntry::Ptr>& entries);
    // Removes the gift rows of those gifts (invite rows stay).
    void removeItems(const std::vector<std::uint32_t>& ids);
    // The gifts the list shows, in list order.
    std::vector<std::uint32_t> listedGiftIds() const;
    std::vector<std::shared_ptr<CollectGiftCellLayer>> rows() const;

    void onCollectAllCallback(const engine::Widget::Ptr& sender);
    void onInviteFriendsCallback(const engine::Widget::Ptr& sender);

protected:
    void onCreate() override;

private:
    void showState(bool list);
    bool loaded_ = false;
    std::optional<double> inviteX_;
};

} // namespace app
