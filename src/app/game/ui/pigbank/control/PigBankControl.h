#pragma once
// PigBankControl: the piggy bank, opened from the top bar's piggy-bank
// button in the lobby and in every machine. It shows the coins the player
// has saved (pigBank, the server's) and sells the one store product that
// breaks the bank:
//
//   "android"        user_spend row 1032 and the PIGBANK_ANDROID_PRODUCT
//                    setting
//   every other one  row 32 and the PIGBANK_PRODUCT setting (the desktops
//                    refuse the purchase with the flow's tip)
//
// The break button buys whatever the saved amount, zero included. Only the
// confirmation of the order this popup started counts (its PurchaseClaim):
// the label takes the new saved amount, coins fly from the break button
// with the shine, "Notify_Fly_Coins" carries the amount the popup showed
// before at 1.5 s and the top bar then lands on the server's balance, and
// at 2.5 s the touch lock goes and the popup closes (PurchasePayout, on
// PigBankPanel). No extra-coin popup follows, whatever the buyer's VIP
// level. A confirmation of anything else leaves the popup as it is.
//
// The frame's close button closes it while the touch lock is off; a tap on
// the dimmed screen does nothing.

#include "app/framework/control/BaseControl.h"
#include "app/framework/manager/ModuleRegistry.h"
#include "app/game/PurchaseClaim.h"

#include <cstdint>
#include <memory>
#include <string>

namespace app {

class PigBankPanel;
class PigBankUIPanel;

class PigBankControl : public BaseControl {
public:
    static constexpr const char* kModuleName = "PigBankControl";
    static constexpr ModuleId kModule{"pigbank", kModuleName};
    static constexpr std::int64_t kCoinsId = 32;
    static constexpr std::int64_t kAndroidCoinsId = 1032;
    static constexpr const char* kProductSetting = "PIGBANK_PRODUCT";
    static constexpr const char* kAndroidProductSetting = "PIGBANK_ANDROID_PRODUCT";

    struct Product {
        std::int64_t coinsId;
        std::string goodsId;
    };
    // The break product of the platform in use.
    static Product product();

    void createView(const core::Value& argu) override;
    // The listener is the control's own (listen): its teardown removes it.
    void addSlot() override;
    void destroyModule() override;

    void buy();
    void onPurchaseSuccessCallback(const std::string& name, const core::Value& data);

    std::int64_t getCoinsId() const { return coinsId; }
    const std::string& getGoodsId() const { return goodsId; }
    std::shared_ptr<PigBankPanel> getPanel() const { return mPanel.lock(); }
    std::shared_ptr<PigBankUIPanel> getUIPanel() const { return mUIPanel.lock(); }

private:
    std::weak_ptr<PigBankPanel> mPanel;
    std::weak_ptr<PigBankUIPanel> mUIPanel;
    std::int64_t coinsId = 0;
    std::string goodsId;
    PurchaseClaim mClaim;
};

} // namespace app
