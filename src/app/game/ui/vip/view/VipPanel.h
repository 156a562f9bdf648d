#pragma once
// VipPanel: the VIP window, a page view ("pageview_content") of two pages
// the player swipes between, each a container of the view's size with its
// content centred: the status (VipStatusCellLayer) first, where the window
// opens, then the level table (VipLevelCellLayer). The close button
// (onClickCloseCallback) closes the screen.

#include "app/framework/view/BasePanel.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Widget.h"

#include <memory>

namespace app {

class VipPanel : public BasePanel {
public:
    static constexpr PanelResource<VipPanel> RESOURCE_FILENAME{"vip/VipLayer.csb"};
    static void bindableHandlers(PanelHandlers& h) {
        BasePanel::bindableHandlers(h);
        h.add("onClickCloseCallback", &VipPanel::onClickCloseCallback);
    }

    void addPageList();
    void onClickCloseCallback(const engine::Widget::Ptr& sender);

    std::shared_ptr<engine::PageView> getPageView() const { return mPageView.lock(); }

protected:
    void onCreate() override;
    void onDestroy() override {}

private:
    std::weak_ptr<engine::PageView> mPageView;
    bool mCreated = false;
};

} // namespace app
