#pragma once
// The bad-network dialog's panel: the layout's texts and its OK button,
// which hands the way back to the login screen to the control.
#include "app/framework/view/BasePanel.h"

namespace app {

class BadNetworkPanel : public BasePanel {
public:
    static constexpr PanelResource<BadNetworkPanel> RESOURCE_FILENAME{"badnetwork/BadNetworkLayer.csb"};
    static void bindableHandlers(PanelHandlers& h) {
        BasePanel::bindableHandlers(h);
        h.add("onClickOkCallback", &BadNetworkPanel::onClickOkCallback);
    }

    void onClickOkCallback(const engine::Widget::Ptr& sender);

protected:
    void onCreate() override {}
    void onDestroy() override {}
};

} // namespace app
