#pragma once
// BottomBarPanel: the lobby's bottom bar; its quest and gift buttons hand
// over to the control. The buttons are never disabled: an open popup's
// frame covers the bar and takes the taps.

#include "app/framework/view/BasePanel.h"

namespace app {

class BottomBarPanel : public BasePanel {
public:
    static constexpr PanelResource<BottomBarPanel> RESOURCE_FILENAME{"lobby/BottomBarLayer.csb"};
    static void bindableHandlers(PanelHandlers& h) {
        BasePanel::bindableHandlers(h);
        h.add("onClickQuestCallbak", &BottomBarPanel::onClickQuestCallbak);
        h.add("onClickGiftCallbak", &BottomBarPanel::onClickGiftCallbak);
    }

    void onClickQuestCallbak(const engine::Widget::Ptr& sender);
    void onClickGiftCallbak(const engine::Widget::Ptr& sender);

protected:
    void onCreate() override {}
    void onDestroy() override {}
};

} // namespace app
