#pragma once
// VipLevelCellLayer: the VIP window's second page, the table of the five
// VIP levels, with the frame "vip_frame" + L around the player's level L
// (none at level 0), read once when the page is built.

#include "app/framework/view/BasePanel.h"

namespace app {

class VipLevelCellLayer : public BasePanel {
public:
    static constexpr PanelResource<VipLevelCellLayer> RESOURCE_FILENAME{"vip/VipLevelCellLayer.csb"};

protected:
    void onCreate() override;
    void onDestroy() override {}

private:
    bool mCreated = false;
};

} // namespace app
