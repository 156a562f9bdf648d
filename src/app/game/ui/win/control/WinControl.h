#pragma once
// WinControl: the Big Win, Mega Win and Five of a Kind popups over the
// machine. Creation argument {type, winGold} (see WinPanel). One at a time:
// a request while one is open is refused by the module registry.
//
// It closes when its timeline ends ("Notify_WinControlClose") or 1 s after
// the close button. The panel and its timeline are built before the popup
// frame is placed: a layout that does not load refuses the module, so no
// touch-swallowing frame is left on the screen.

#include "app/framework/control/BaseControl.h"
#include "app/framework/manager/ModuleRegistry.h"

#include <memory>
#include <string>

namespace app {

class WinPanel;

class WinControl : public BaseControl {
public:
    static constexpr ModuleId kModule{"win", "WinControl"};

    void createView(const core::Value& argu) override;
    void addSlot() override;
    void removeSlot() override {}
    void onClose();
    void destroyModule() override { BaseControl::destroyModule(); }

    std::shared_ptr<WinPanel> getPanel() const { return mPanel.lock(); }

private:
    void onCloseEvent(const std::string&, const core::Value&) { onClose(); }

    std::weak_ptr<WinPanel> mPanel;
};

} // namespace app
