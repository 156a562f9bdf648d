#pragma once
// AdControl: the purchase offer popup. It sells one offer row of dict_ad
// {conf = the row, spend = its products} through the phone's store:
//
//   ad_type 1  the welcome offer: up to three packs (spend is their list,
//              dearest first), each bought on its own
//   ad_type 2  a special offer: one pack (spend) with its bonus badge
//   ad_type 3  a mega deal, the shop's discount pack too: one pack at a
//              sale price with its discount badge
//   other      the plain popup, nothing to buy
//
// The lobby's offers and the shop (closed without a purchase) open it. The
// amounts it shows are worked out from the player's level for display; the
// coins come with the server's confirmation of the purchase. Only the
// confirmation of the pack this popup sent to the store counts (its
// PurchaseClaim): then the popup pays out (PurchasePayout: the touch lock,
// coins with the shine from the pressed button, "Notify_Fly_Coins" with the
// pack's coins at 1.5 s, at 2.5 s the lock off, the extra-coin popup for a
// buyer who was VIP before) and closes. A confirmation of anything else,
// or one that comes before any purchase of its own, changes nothing here.

#include "app/framework/control/BaseControl.h"
#include "app/framework/manager/ModuleRegistry.h"
#include "app/game/PurchaseClaim.h"
#include "core/Value.h"

#include <cstdint>
#include <memory>
#include <string>

namespace app {

class AdPanel;

class AdControl : public BaseControl {
public:
    static constexpr const char* kModuleName = "AdControl";
    static constexpr ModuleId kModule{"ad", kModuleName};

    enum AdType : std::int64_t { Welcome = 1, SpecialOffer = 2, MegaDeal = 3 };
    static constexpr const char* kWelcomeLayout = "ad/WelcomeAdLayer.csb";
    static constexpr const char* kSpecialLayout = "ad/SpecailAdLayer.csb";
    static constexpr const char* kMegaDealLayout = "ad/MegaAdLayer.csb";

    // The layout of an ad_type ("" for the panel's own, "ad/AdLayer").
    static std::string layoutFor(std::int64_t adType);
    // The dict_ad column that names a platform's products: coins_android_id
    // on "android", coins_ios_id on every other platform (the desktops show
    // the same offers as a phone; their store refuses every purchase).
    static std::string productColumn();
    // Copies of the user_spend rows an offer row names in that column
    // (","-separated ids), in the row's order. The tables come with the
    // hot update, so a piece that is empty, not a whole number or names no
    // row is left out with a log line. The copies are the caller's: no
    // table row is ever changed.
    static core::Value offerProducts(const core::Value& adRow);
    // The welcome offer's packs: offerProducts by usd, dearest first (equal
    // prices keep the row's order).
    static core::Value welcomePacks(const core::Value& adRow);

    void createView(const core::Value& argu) override;
    void addSlot() override;
    // The listener is the control's own (listen): its teardown removes it.
    void removeSlot() override {}

    // Sends the pack to the store and keeps its coins; true when the
    // purchase started as this popup's own.
    bool buy(std::int64_t coinsId, const std::string& goodsId, const core::Value& totalCoins,
             const core::Value& pack);
    void onPurchaseSuccessCallback(const std::string& name, const core::Value& data);

    const core::Value& getConf() const { return conf; }
    const core::Value& getSpend() const { return spend; }
    std::int64_t adType() const { return conf.getInt("ad_type"); }
    const core::Value& getTotalCoins() const { return totalCoins; }
    std::shared_ptr<AdPanel> getPanel() const { return mPanel.lock(); }

private:
    core::Value conf;
    core::Value spend;
    core::Value totalCoins;
    std::weak_ptr<AdPanel> mPanel;
    PurchaseClaim mClaim;
};

} // namespace app
