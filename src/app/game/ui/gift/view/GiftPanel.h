#pragma once
// The gift window's frame: the two tab buttons with their markers
// ("sendGift", "collectGift"; exactly one shows) and the close button.

#include "app/framework/view/BasePanel.h"

namespace app {

class GiftPanel : public BasePanel {
public:
    static constexpr PanelResource<GiftPanel> RESOURCE_FILENAME{"gift/GiftLayer.csb"};
    static void bindableHandlers(PanelHandlers& h) {
        BasePanel::bindableHandlers(h);
        h.add("onSendGiftCallback", &GiftPanel::onSendGiftCallback);
        h.add("onCollectGiftCallback", &GiftPanel::onCollectGiftCallback);
        h.add("onClickCloseCallback", &GiftPanel::onClickCloseCallback);
    }

    // Shows the marker of the send tab (true) or of the collect tab.
    void markTab(bool send);

    void onSendGiftCallback(const engine::Widget::Ptr& sender);
    void onCollectGiftCallback(const engine::Widget::Ptr& sender);
    void onClickCloseCallback(const engine::Widget::Ptr& sender);

protected:
    void onCreate() override;

private:
    bool marked_ = false;
};

} // namespace app
