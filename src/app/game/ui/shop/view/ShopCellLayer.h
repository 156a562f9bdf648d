#pragma once
// ShopCellLayer: one row of the coin shop, showing one product record (the
// shop's list entry itself, not a copy: the row writes adId, timeLeft and,
// outside a running timed sale, iap_id and buyprice into it, and the shop
// reads adId for its default selection).
//
// Amounts, from the list price only: U = usd rounded up to a whole dollar,
// base B = U x coins1 of the player's level, total T = B x (1 + free)
// rounded down (worked in cents: 100 with 0.15 gives 115). The row's total
// is the coin total the shop takes when the row is selected.
//
// Timed sale (type 1): the sale runs while start < server time < end (the
// texts read in the device's zone). While it runs the row counts the time
// left down ("EN:HH:MM:SS") and shows the sale look; when the count ends,
// or when the sale does not run, the product turns to its list price: its
// store product becomes oiap_id (when it has one) and its buyprice its usd.
// A sale that starts while the row is shown is not noticed (only a new row
// looks again). The count ends with the row.
//
// Looks: adId 1 (sale look: buyprice differs from usd) or -1 (list-price
// look); the welcome-offer products (type 4) show their own badges, the
// dearest of them ("maxCoins") with the sale set of labels in both looks.
// Which nodes show in each case is in refreshState.

#include "app/framework/view/BasePanel.h"
#include "core/Value.h"
#include "engine/ui/Widget.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace app {

class ShopCellLayer : public BasePanel {
public:
    static constexpr PanelResource<ShopCellLayer> RESOURCE_FILENAME{"shop/ShopCellLayer.csb"};
    static void bindableHandlers(PanelHandlers& h) {
        BasePanel::bindableHandlers(h);
        h.add("onClickCashionCallback", &ShopCellLayer::onClickCashionCallback);
    }

    static constexpr int kCoinPictures = 6;
    static constexpr std::int64_t kTimedSale = 1;
    static constexpr std::int64_t kWelcomeOffer = 4;

    // B and T of a product at the player's level.
    static std::int64_t baseCoinsOf(const core::Value& product);
    static std::int64_t totalCoinsOf(const core::Value& product);
    // "$" and the price with two decimals.
    static std::string priceText(const core::Value& price);

    // Draws the product (see the header comment); keeps the record.
    void init(const core::Value& product);
    void refreshState(const core::Value& product);
    // The timed sale at server time `now`.
    void refreshTimer(const core::Value& product, double now);
    void setTimer(const core::Value& product);
    void setSelected(bool flag);
    void onClickCashionCallback(const engine::Widget::Ptr& sender);

    const core::Value& getProdInfo() const { return prodInfo; }
    std::int64_t getTotalCoins() const { return totalCoins; }
    bool isSelected() const;
    bool isCounting() const { return mCounting; }

protected:
    void onDestroy() override;

private:
    void stopTimer();
    void onTimeOver();

    core::Value prodInfo;
    std::int64_t totalCoins = 0;
    bool mCounting = false;
    double mSaleEnd = 0;
};

} // namespace app
