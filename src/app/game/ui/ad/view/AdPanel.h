#pragma once
// AdPanel: the offer popup's content, built from the layout of the offer's
// ad_type (AdControl::layoutFor) and filled once, when it first enters the
// screen:
//
//   welcome offer  for pack n = 1 to 3 (n = 1 the dearest): "buyBtn"n buys
//                  it, "newPriceLabel"n shows its coins with bonus and
//                  "oldPriceLabel"n its base coins; a slot without a pack
//                  keeps the layout's texts and buys nothing
//   special offer  "Button_2" buys; "specialOffSprite" the bonus badge;
//                  "usdLabel" the price; "newPriceLabel" and
//                  "oldPriceLabel" the coins with bonus and the base coins
//   mega deal      "Button_2" buys; "megaDealSprite" the discount badge;
//                  "usdLabel" the list price, "buyPriceLabel" the sale
//                  price; "priceLabel" the coins with bonus
//
// Amounts (the offer cells use the same): base coins = usd rounded up to a
// whole dollar x coins1 of the player's level; coins with bonus = base x
// (1 + free), not rounded, shown with comma grouping. Price texts are "$ "
// and the shortest price ("$ 4.99", "$ 5").
//
// Badges. Special offer, by free: 1.25 "ad/youhui_1.png", 1.5
// "ad/youhui_2.png". Mega deal, by p = (usd - buyprice) / ceil(usd) x 100,
// worked in cents: 50 zhekou_7, 70 zhekou_8, 80 zhekou_6, 90 zhekou_5, 100
// zhekou_4, 150 zhekou_3, 200 zhekou_2, 300 zhekou_1 (under "ad/", ".png").
// Any other value leaves the layout's picture.
//
// Buying: the pack's coins_id and its store product (oiap_id when it has
// one, else iap_id), with the coins with bonus as the purchase's coins. The
// close button and the buy buttons obey the touch lock, so nothing reacts
// while a payout runs.

#include "app/framework/view/BasePanel.h"
#include "app/game/PurchasePayout.h"
#include "core/Value.h"
#include "engine/ui/Widget.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace app {

class AdControl;

class AdPanel : public BasePanel {
public:
    static constexpr PanelResource<AdPanel> RESOURCE_FILENAME{"ad/AdLayer.csb"};
    static void bindableHandlers(PanelHandlers& h) {
        BasePanel::bindableHandlers(h);
        h.add("onCloseClick", &AdPanel::onCloseClick);
        h.add("onBuyClick", &AdPanel::onBuyClick);
    }
    static constexpr int kWelcomePacks = 3;

    // The amounts of a pack at the player's level.
    static std::int64_t baseCoins(const core::Value& pack);
    static core::Value bonusCoins(const core::Value& pack);
    // "$ " and the shortest price.
    static std::string priceText(const core::Value& price);
    // The badge pictures; none for a value off the tables.
    static std::optional<std::string> specialOfferBadge(const core::Value& free);
    static std::optional<std::string> megaDealBadge(const core::Value& usd, const core::Value& buyprice);
    // The store product a pack is bought as.
    static std::string storeProductOf(const core::Value& pack);

    void initWelcomeOffer(const core::Value& packs);
    void initSpecialOff(const core::Value& pack);
    void initMegaDeal(const core::Value& pack);

    void onCloseClick(const engine::Widget::Ptr& sender);
    void onBuyClick(const engine::Widget::Ptr& sender);

    // The payout of a confirmed purchase, from the bought pack's button.
    void flyCoinsView(PurchasePayout::Plan plan);
    PurchasePayout& payout() { return mPayout; }
    engine::Node::Ptr getBuyBtn() const { return buyBtn.lock(); }

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    std::shared_ptr<AdControl> adControl() const;
    void setBadge(const std::string& name, const std::optional<std::string>& picture);

    bool mFilled = false;
    std::map<int, std::weak_ptr<engine::Node>> buyBtnList;
    std::weak_ptr<engine::Node> buyBtn;
    PurchasePayout mPayout;
};

} // namespace app
