#pragma once
// The waiting lock: while a request (or a native answer) is awaited, a
// transparent frame over the whole screen takes every touch and a spinner
// turns at the centre, both on the scene's top layer. One lock at most
// lives (the module is single-instance) and it is not counted: the next
// unlock closes it whatever number of waits were under way.

#include "app/framework/control/BaseControl.h"
#include "app/framework/manager/ModuleRegistry.h"

#include <memory>

namespace app {

class WaitingPanel;

class WaitingControl : public BaseControl {
public:
    static constexpr const char* kModuleName = "WaitingControl";
    static constexpr ModuleId kModule{"waiting", kModuleName};


    void createView(const core::Value& argu) override;
    // Closes the lock (the whole module).
    void unlock();
    void lock();
    void destroyModule() override;

    std::shared_ptr<WaitingPanel> panel() const { return mPanel.lock(); }

    std::weak_ptr<WaitingPanel> mPanel;
};

} // namespace app
