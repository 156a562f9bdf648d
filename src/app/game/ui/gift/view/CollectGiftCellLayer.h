#pragma once
// One row of the collect tab: a gift (the sender's name, the gift's text
// from "dict_gift" and a collect button) or a friend to invite (the name
// and an invite button).

#include "app/framework/view/BasePanel.h"
#include "app/game/ui/gift/model/GiftEntry.h"

namespace app {

class CollectGiftCellLayer : public BasePanel {
public:
    static constexpr PanelResource<CollectGiftCellLayer> RESOURCE_FILENAME{"gift/CollectGiftCellLayer.csb"};
    static void bindableHandlers(PanelHandlers& h) {
        BasePanel::bindableHandlers(h);
        h.add("onClickCollectCallback", &CollectGiftCellLayer::onClickCollectCallback);
        h.add("onClickInviteCallback", &CollectGiftCellLayer::onClickInviteCallback);
    }

    // Keeps the entry and draws it.
    void setInfo(const GiftEntry::Ptr& entry);
    const GiftEntry::Ptr& entry() const { return mEntry; }

    void onClickCollectCallback(const engine::Widget::Ptr& sender);
    void onClickInviteCallback(const engine::Widget::Ptr& sender);

private:
    GiftEntry::Ptr mEntry;
};

} // namespace app
