#pragma once
// A row of the invite-friends picker.

#include "app/game/ui/gift/view/FriendCellLayer.h"

namespace app {

class InviteFriendCellLayer : public FriendCellLayer {
public:
    static constexpr PanelResource<InviteFriendCellLayer> RESOURCE_FILENAME{"gift/InviteFriendCellLayer.csb"};
};

} // namespace app
