#pragma once
// WheelPayShowLayer: the teaser opened when the offer is cancelled, the
// fixed amount 666,666 and "For only $%.2f" at the bought spin's price. OK
// runs the callback when one was given and closes it; the wheel stays in
// its gold state.

#include "app/framework/view/BasePanel.h"
#include "engine/ui/Widget.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace app {

class WheelPayShowLayer : public BasePanel {
public:
    static constexpr PanelResource<WheelPayShowLayer> RESOURCE_FILENAME{"luckwheel/WheelPayShowLayer.csb"};
    static void bindableHandlers(PanelHandlers& h) {
        BasePanel::bindableHandlers(h);
        h.add("onClickOkCallback", &WheelPayShowLayer::onClickOkCallback);
    }

    static constexpr std::int64_t kTeaserCoins = 666666;

    static std::string priceText(const core::Value& price);

    // Before the popup is placed.
    void setCallback(std::function<void()> callback) { mCallback = std::move(callback); }
    void onClickOkCallback(const engine::Widget::Ptr& sender);

protected:
    void onCreate() override;

private:
    std::function<void()> mCallback;
};

} // namespace app
