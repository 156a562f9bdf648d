#pragma once
// The gift window's frame: a dimmed popup with the send and collect tabs.
// Each tab's content is a module of its own, made when its tab is chosen and
// destroyed when the other tab is chosen or the window closes; the frame
// only marks the active tab and switches the modules. Opening the window is
// "GiftControl", then "GiftListControl" with {isShowAni = true}.

#include "app/framework/control/BaseControl.h"
#include "app/framework/manager/ModuleRegistry.h"

#include <memory>

namespace app {

class GiftPanel;

class GiftControl : public BaseControl {
public:
    static constexpr const char* kModuleName = "GiftControl";
    static constexpr ModuleId kModule{"gift", kModuleName};

    void createView(const core::Value& argu) override;

    // Marks the tab, destroys the other tab's module, makes this one's (an
    // open tab stays as it is).
    void showSendTab();
    void showCollectTab();
    // Both tabs (collect first), then the frame.
    void close();

    std::shared_ptr<GiftPanel> panel() const { return mPanel.lock(); }

private:
    std::weak_ptr<GiftPanel> mPanel;
};

} // namespace app
