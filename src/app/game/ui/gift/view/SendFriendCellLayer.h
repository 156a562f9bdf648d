#pragma once
// A row of the send-gift picker; a friend who has had a gift today cannot be
// ticked.

#include "app/game/ui/gift/view/FriendCellLayer.h"

namespace app {

class SendFriendCellLayer : public FriendCellLayer {
public:
    static constexpr PanelResource<SendFriendCellLayer> RESOURCE_FILENAME{"gift/SendFriendCellLayer.csb"};

protected:
    bool isSelectable(const FriendEntry& entry) const override { return !entry.hasSent; }
};

} // namespace app
