#pragma once
// WheelBonusControl: the lucky wheel, the hourly bonus's fifth step. The
// hourly bonus opens it by name once the fifth "user.hoursRewardResp" has
// filled the hourly reward record (wheelID, vipWheelID, spendData), so the
// server's stop sectors of the free spin are in place when the stage is
// built. No request goes out after a spin: the coins came with that reply,
// and the bought spin's with its purchase confirmation.
//
// Opening: the popup frame (a tap beside the wheel does nothing), the wheel
// panel (WheelBonusPanel) and the wheel's music (888102); the entrance
// starts once the purchase listener is in place. A record whose stop
// sectors are missing or out of range (coin 1 to 16, multiplier 1 to 6) is
// refused with a log line: the wheel does not open, and the hourly bonus
// moves on at once.
//
// The bought spin. The offer's OK sends spendData's product to the store
// (PurchaseClaim). Only the confirmation of that order counts, and only
// while the wheel waits for it in its gold state: its payData's stop
// sectors (refused, with a log line, when out of range) and wheelGold go
// into the record, and the gold wheel spins at once. A confirmation of any
// other product or order, or one that comes late, starts nothing. While the
// order is still being confirmed the wheel does not close (the close
// button says so with a tip), so a paid spin is never lost behind a closed
// wheel; once the purchase flow has given up on it, the close works again.
//
// Closing (onClose, the end of the panel's exit): "Notify_HoursReward"
// {hasReward = true}, so the hourly bonus redraws, then the module closes.
// However the module goes (also with its scene), the lobby music (888101)
// plays.
//
// The popups go into the module's own ui layer above the wheel: the win
// popup (WheelWinShowLayer), the purchase offer (WheelToChargeShowLayer)
// and the teaser (WheelPayShowLayer).

#include "app/framework/control/BaseControl.h"
#include "app/framework/manager/ModuleRegistry.h"
#include "app/game/PurchaseClaim.h"
#include "core/Value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace app {

class WheelBonusPanel;

class WheelBonusControl : public BaseControl {
public:
    static constexpr const char* kModuleName = "WheelBonusControl";
    static constexpr ModuleId kModule{"luckwheel", kModuleName};
    static constexpr std::int64_t kWheelMusic = 888102;
    static constexpr std::int64_t kLobbyMusic = 888101;
    static constexpr const char* kWaitTip = "Please wait a moment.";

    void createView(const core::Value& argu) override;
    void addSlot() override;
    // The listener is the control's own (listen): its teardown removes it.
    void removeSlot() override {}
    void destroyModule() override;

    void showWinPopup(std::function<void()> callback, std::int64_t coins, const core::Value& vipBet);
    void showToChargePopup();
    void showPayPopup(std::function<void()> callback = {});
    void onClose();
    void onPurchaseSuccessCallback(const std::string& name, const core::Value& data);

    // The offer's OK: the store purchase of the record's spendData.
    void buyWheelSpin();
    // The wheel's own order is still being confirmed.
    bool purchasePending() const;

    // The hourly reward record and its product of the bought spin.
    static core::Value record();
    static core::Value spendData();
    // The price shown for the bought spin: buyprice, else usd.
    static core::Value price();

    std::shared_ptr<WheelBonusPanel> getPanel() const { return mPanel.lock(); }

private:
    std::weak_ptr<WheelBonusPanel> mPanel;
    PurchaseClaim mClaim;
};

} // namespace app
