#pragma once
// The send tab's one cell: its button opens the send-gift friend picker.

#include "app/framework/view/BasePanel.h"

namespace app {

class SendGiftCellLayer : public BasePanel {
public:
    static constexpr PanelResource<SendGiftCellLayer> RESOURCE_FILENAME{"gift/SendGiftCellLayer.csb"};
    static void bindableHandlers(PanelHandlers& h) {
        BasePanel::bindableHandlers(h);
        h.add("onClickSendCallback", &SendGiftCellLayer::onClickSendCallback);
    }

    void onClickSendCallback(const engine::Widget::Ptr& sender);
};

} // namespace app
