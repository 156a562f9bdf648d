#pragma once
// VipControl: the VIP screen, opened from the top bar's VIP button. It shows
// the player's VIP level and points (VipPanel's first page) and the table of
// the levels (its second page), as they stand when it opens; it sends
// nothing and listens to nothing. The close button is the way out; a tap
// beside the window does nothing.

#include "app/framework/control/BaseControl.h"
#include "app/framework/manager/ModuleRegistry.h"

#include <memory>

namespace app {

class VipPanel;

class VipControl : public BaseControl {
public:
    static constexpr const char* kModuleName = "VipControl";
    static constexpr ModuleId kModule{"vip", kModuleName};

    void createView(const core::Value& argu) override;
    void onClose();

    std::shared_ptr<VipPanel> getPanel() const { return mPanel.lock(); }

private:
    std::weak_ptr<VipPanel> mPanel;
};

} // namespace app
