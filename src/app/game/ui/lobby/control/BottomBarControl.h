#pragma once
// BottomBarControl: the bar along the bottom of the lobby with its two
// buttons, quests (always on the daily-quest tab) and gifts (the gift
// window, then its send tab entering with the popup motion). It listens to
// nothing and keeps no state; machines have no bottom bar.

#include "app/framework/control/BaseControl.h"
#include "app/framework/manager/ModuleRegistry.h"

namespace app {

class BottomBarControl : public BaseControl {
public:
    static constexpr const char* kModuleName = "BottomBarControl";
    static constexpr ModuleId kModule{"lobby", kModuleName};

    void createView(const core::Value& argu) override;
    void addSlot() override {}
    void removeSlot() override {}
    void destroyModule() override;

    void onShowQuest();
    void onShowGift();
};

} // namespace app
