#pragma once
// ExtraCoinPanel: the VIP badge ("vip/vip_" + level + ".png") and the extra
// coins with comma grouping (they may carry a fraction).
//
// OK, pressed once (later presses do nothing):
//   at once  coins fly from the amount to the gold label (no shine)
//   1 s      "Notify_UserInfo_Update": the top bar counts to the balance
//   3 s      the popup closes
// The two steps are the panel's own.

#include "app/framework/view/BasePanel.h"
#include "engine/ui/Widget.h"

#include <memory>

namespace app {

class ExtraCoinPanel : public BasePanel {
public:
    static constexpr PanelResource<ExtraCoinPanel> RESOURCE_FILENAME{"extracoin/ExtraCoinLayer.csb"};
    static void bindableHandlers(PanelHandlers& h) {
        BasePanel::bindableHandlers(h);
        h.add("onClickOkCallback", &ExtraCoinPanel::onClickOkCallback);
    }

    static constexpr double kUpdateAt = 1.0;
    static constexpr double kCloseAt = 3.0;

    void onClickOkCallback(const engine::Widget::Ptr& sender);
    void flyCoinsView();
    bool isClicked() const { return isClick; }

protected:
    void onCreate() override;

private:
    std::weak_ptr<engine::Node> mTxtGold;
    bool isClick = false;
};

} // namespace app
