#pragma once
// The send tab's panel: a list ("lv_gift_list") holding one send cell.

#include "app/framework/view/BasePanel.h"

namespace app {

class GiftListPanel : public BasePanel {
public:
    static constexpr PanelResource<GiftListPanel> RESOURCE_FILENAME{"gift/GiftListLayer.csb"};

protected:
    void onCreate() override;
};

} // namespace app
