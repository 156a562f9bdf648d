#pragma once
// ExtraCoinControl: the popup that tells a VIP buyer the extra coins the
// VIP level earned on a purchase, with the level's badge. The shop and the
// offer popup open it {vipLevel, gold} once their payout has let the touch
// lock go. It credits nothing: OK flies coins to the gold label and has the
// top bar catch up with the balance the purchase confirmation set, then the
// popup closes (ExtraCoinPanel). OK is the only way out; a tap beside the
// popup does nothing.

#include "app/framework/control/BaseControl.h"
#include "app/framework/manager/ModuleRegistry.h"

#include <memory>

namespace app {

class ExtraCoinPanel;

class ExtraCoinControl : public BaseControl {
public:
    static constexpr const char* kModuleName = "ExtraCoinControl";
    static constexpr ModuleId kModule{"extracoin", kModuleName};

    void createView(const core::Value& argu) override;
    // The popup listens to nothing.
    void addSlot() override {}
    void removeSlot() override {}
    void onClose();

    std::shared_ptr<ExtraCoinPanel> getPanel() const { return mPanel.lock(); }

private:
    std::weak_ptr<ExtraCoinPanel> mPanel;
};

} // namespace app
