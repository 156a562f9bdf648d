/*
 * Opens the lock by placing a touch-taking frame and then the spinner panel on the top layer, and
 * closes it by removing the module. createView only calls lock, so creating the module is what
 * locks the screen.
 */
#include "app/game/ui/waiting/control/WaitingControl.h"

#include "app/framework/command/Command.h"
#include "app/framework/view/BackGroundPanel.h"
#include "app/game/ui/waiting/view/WaitingPanel.h"

namespace app {

void WaitingControl::createView(const core::Value&) { lock(); }

void WaitingControl::unlock() {
    // The teardown may drop the last owner of this control.
    auto keep = shared_from_this();
    removeSelf();
}

// A filterAlpha of 0 keeps the frame invisible.
void WaitingControl::lock() {
    auto self = std::static_pointer_cast<BaseControl>(shared_from_this());
    auto frame = BackGroundPanel::create(self, core::Value::record({{"filterAlpha", 0}}));
    Command::showTopPanel(this, frame);
    auto panel = BasePanel::create<WaitingPanel>(this, WaitingPanel::kName);
    Command::showTopPanel(this, panel);
    mPanel = panel;
}

void WaitingControl::destroyModule() { BaseControl::destroyModule(); }

} // namespace app
