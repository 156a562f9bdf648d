#pragma once
// RateUsControl: the popup that asks the player to rate the game with one
// to five stars. Its only way out is OK, enabled once a star is lit; with
// four or five stars OK first opens the app's page in the phone's store.
// Nothing is sent or saved.
//
// The store page exists on the phones only: on a desktop the page is not
// opened, and a log line says so.

#include "app/framework/control/BaseControl.h"
#include "app/framework/manager/ModuleRegistry.h"

#include <memory>

namespace app {

class RateUsPanel;

class RateUsControl : public BaseControl {
public:
    static constexpr const char* kModuleName = "RateUsControl";
    static constexpr ModuleId kModule{"rateus", kModuleName};
    // The fewest stars that lead to the store.
    static constexpr int kStoreStars = 4;

    void createView(const core::Value& argu) override;
    void addSlot() override {}
    void removeSlot() override {}
    // The store page when `stars` call for it, then the module closes.
    void onRate(int stars);
    void onClose();
    void destroyModule() override { BaseControl::destroyModule(); }

    std::shared_ptr<RateUsPanel> getPanel() const { return mPanel.lock(); }

private:
    std::weak_ptr<RateUsPanel> mPanel;
};

} // namespace app
