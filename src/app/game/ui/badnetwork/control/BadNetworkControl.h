#pragma once
// BadNetworkControl: the dialog the server link opens when a request gets
// no usable answer. It listens to nothing; its one way out is the OK
// button, which logs the player out of the platform, ends the session
// (requests still out dropped, models and token cleared) and asks for the
// login scene, whose switch closes the dialog with every other module.
#include "app/framework/control/BaseControl.h"
#include "app/framework/manager/ModuleRegistry.h"

namespace app {

class BadNetworkControl : public BaseControl {
public:
    static constexpr const char* kModuleName = "BadNetworkControl";
    static constexpr ModuleId kModule{"badnetwork", kModuleName};

    // Makes the class known to the control factory under its path (the
    // module table names the module).

    void createView(const core::Value& argu) override;
    void addSlot() override {}
    void removeSlot() override {}

    void onLeaveGame();

private:
    bool leaving_ = false;
};

} // namespace app
