#pragma once
// The gift window's send tab: one cell whose button opens the send-gift
// friend picker. Made with {isShowAni = true} it enters with the popup
// animation (the window's opening), otherwise at once (a tab switch). It
// listens to nothing.

#include "app/framework/control/BaseControl.h"
#include "app/framework/manager/ModuleRegistry.h"

namespace app {

class GiftListControl : public BaseControl {
public:
    static constexpr const char* kModuleName = "GiftListControl";
    static constexpr ModuleId kModule{"gift", kModuleName};

    void createView(const core::Value& argu) override;
    // Opens the send-gift friend picker.
    void onSendGift();
};

} // namespace app
