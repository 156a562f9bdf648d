#pragma once
// ShopControl: the coin shop. The top bar's shop button opens it, and so
// does the machine control bar when a spin would cost more than the
// balance.
//
// Opening. The popup frame (a tap beside the popup does nothing) and the
// waiting lock until the server's product list ("user.userSpend" {type 1,
// platform 1 on "ios", 2 elsewhere}) arrives. A request that fails closes
// the shop: the server link has shown its tip (or the bad-network dialog),
// and no frame is left that nothing closes.
//
// The list (productList): the server's products by sort, highest first;
// while the player has made no purchase (firstBuyAds 0) only the first
// three of them, followed by the welcome-offer products (copies of the
// user_spend rows that dict_ad row 1 names for this platform) from the
// dearest (coin picture 3, maxCoins) to the cheapest (picture 1). Every
// product gets its bonus text (presentedCoint: the free fraction as a
// whole percent, "29%") and its store product id as the selection's key
// (iapProductId). The server's records are copied once, when they arrive;
// the rows write their sale state into these copies only.
//
// Selection: the first product on sale (a row in its sale look), else the
// first; a tap on a row selects its product. The selected row shows its
// mark and "Get N Vip Points" (N: the list price in cents, 19.99 -> 1999).
//
// Buying sends the selected product to the store as its row shows it (the
// row's store product and price: outside a running timed sale the list
// price's product), and keeps the coin total of that row. Only the server's
// confirmation of that purchase counts (PurchaseClaim); then:
//   at once  isShopBuy; the list is rebuilt for the player's new state (a
//            first purchase takes the welcome offer away; a selection no
//            longer listed moves to the default one); the payout starts
//            from the buy button (PurchasePayout, no shine)
//   VIP before the purchase   1.5 s "Notify_Fly_Coins" {the bought row's
//            coins}; 2.5 s the touch lock off, then "ExtraCoinControl"
//   otherwise  1.5 s the touch lock off, then "Notify_Fly_Coins"
// The shop stays open with its new list.
//
// Closing (the close button) without a purchase in this opening offers the
// discount pack first, when due: never bought, or bought on an earlier UTC
// day (shopRebateLastTimestamp against the server clock). It opens as the
// offer popup {conf = dict_ad row 4, spend = its product}, above the shop,
// which closes beneath it.

#include "app/framework/control/BaseControl.h"
#include "app/framework/manager/ModuleRegistry.h"
#include "app/game/PurchaseClaim.h"
#include "core/Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace app {

class ShopPanel;

class ShopControl : public BaseControl {
public:
    static constexpr const char* kModuleName = "ShopControl";
    static constexpr ModuleId kModule{"shop", kModuleName};
    static constexpr const char* kAction = "user.userSpend";
    static constexpr const char* kReply = "user.userSpendResp";
    static constexpr std::size_t kServerProductsWithWelcome = 3;
    static constexpr std::int64_t kWelcomeAdRow = 1;
    static constexpr std::int64_t kShopRebateAdRow = 4;

    enum class State { Waiting, Shown };

    void createView(const core::Value& argu) override;
    void addSlot() override;
    // The listeners are the control's own (listen): its teardown removes them.
    void removeSlot() override {}

    // The list of the player's current state from allProductList.
    core::Value dealWelComeOfferData() const;
    void onUserSpendCallback(const std::string& name, const core::Value& data);
    // Sets presentedCoint on every product of the list.
    static void presentedForVip(const core::Value& list);
    void selectDefault();
    void payUpdateView();
    void onPurchaseSuccessCallback(const std::string& name, const core::Value& data);
    // From a row's tap (with its coin total) or a rebuild (without).
    void selectCell(std::int64_t coinsId, const std::string& goodsId, std::optional<std::int64_t> coins = {});
    void buy();
    // Opens the discount pack when it is due; true when it did.
    bool showShopRebateAd();
    void onClose();

    // Whether the discount pack is due at server time `now`.
    static bool isShopRebateDue(const core::Value& lastTimestamp, double now);

    State getState() const { return mState; }
    const core::Value& getAllProductList() const { return allProductList; }
    const core::Value& getProductList() const { return productList; }
    std::int64_t getCoinsId() const { return coinsId; }
    const std::string& getGoodsId() const { return goodsId; }
    std::int64_t getTotalCoins() const { return totalCoins; }
    bool getIsShopBuy() const { return isShopBuy; }
    std::shared_ptr<ShopPanel> getPanel() const { return mPanel.lock(); }

private:
    void onListFailed();
    // The listed product with this store product id, or absent.
    core::Value productOf(const std::string& iapProductId) const;

    State mState = State::Waiting;
    core::Value allProductList = core::Value::list();
    core::Value productList = core::Value::list();
    std::int64_t coinsId = 0;
    std::string goodsId;
    std::int64_t totalCoins = 0;
    bool isShopBuy = false;
    std::weak_ptr<ShopPanel> mPanel;
    PurchaseClaim mClaim;
    // The coin total of the row that was sent to the store.
    std::int64_t mBoughtCoins = 0;
};

} // namespace app
