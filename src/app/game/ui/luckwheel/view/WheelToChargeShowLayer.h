#pragma once
// WheelToChargeShowLayer: the offer of one more, bought, spin of the gold
// wheel, at the price of the hourly reply's product record ("Cost For only
// $%.2f for LUCKY WHEEL!"). OK starts the purchase and closes the offer;
// Cancel opens the teaser and closes it; Close only closes it.

#include "app/framework/view/BasePanel.h"
#include "engine/ui/Widget.h"

#include <memory>
#include <string>

namespace app {

class WheelBonusControl;

class WheelToChargeShowLayer : public BasePanel {
public:
    static constexpr PanelResource<WheelToChargeShowLayer> RESOURCE_FILENAME{
        "luckwheel/WheelToChargeShowLayer.csb"};
    static void bindableHandlers(PanelHandlers& h) {
        BasePanel::bindableHandlers(h);
        h.add("onClickOkCallback", &WheelToChargeShowLayer::onClickOkCallback);
        h.add("onClickCancelCallback", &WheelToChargeShowLayer::onClickCancelCallback);
        h.add("onClickCloseCallback", &WheelToChargeShowLayer::onClickCloseCallback);
    }

    static std::string payText(const core::Value& price);

    void onClickOkCallback(const engine::Widget::Ptr& sender);
    void onClickCancelCallback(const engine::Widget::Ptr& sender);
    void onClickCloseCallback(const engine::Widget::Ptr& sender);
    void closeView();

protected:
    void onCreate() override;

private:
    std::shared_ptr<WheelBonusControl> wheelControl() const;
};

} // namespace app
