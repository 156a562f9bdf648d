/*
 * Fills one shop row from a product record and keeps its look in step with the timed sale. init
 * writes the fixed texts and amounts; refreshTimer then settles the product's price and
 * refreshState picks the nodes to show from it, a pair that runs again when the count ends. The
 * row and the shop share the record, so values set here are the ones the shop reads. mCounting
 * tells whether the row has a countdown on its label.
 */
#include "app/game/ui/shop/view/ShopCellLayer.h"

#include "app/ext/money.h"
#include "app/ext/number.h"
#include "app/framework/util/LabelText.h"
#include "app/framework/util/NodeHelpers.h"
#include "app/game/ui/ad/view/AdPanel.h"
#include "app/game/ui/shop/control/ShopControl.h"
#include "app/game/util/TimeManager.h"

#include <algorithm>

namespace app {

namespace {

// The returned view points into keep, so keep must outlive it and two texts in use together need
// two strings. A field that is not text gives nullopt, not an empty text.
std::optional<std::string_view> textOf(const core::Value& product, std::string_view key, std::string& keep) {
    const core::Value v = product.get(key);
    if (!v.isString())
        return std::nullopt;
    keep = v.asString();
    return std::string_view(keep);
}

} // namespace

std::int64_t ShopCellLayer::baseCoinsOf(const core::Value& product) {
    // The offer popup and the shop price coins alike.
    return AdPanel::baseCoins(product);
}

// init applies the same formula to the base it has already worked out; change both together, or
// the row's total and this one drift apart.
std::int64_t ShopCellLayer::totalCoinsOf(const core::Value& product) {
    return money::withBonusDown(baseCoinsOf(product), product.get("free"));
}

std::string ShopCellLayer::priceText(const core::Value& price) {
    return "$" + money::priceText2(price);
}

void ShopCellLayer::onDestroy() {
    stopTimer();
}

bool ShopCellLayer::isSelected() const {
    auto mark = getNode("selectedSprite");
    return mark && mark->isVisible();
}

void ShopCellLayer::setSelected(bool flag) {
    S_V(getNode("selectedSprite"), flag);
}

void ShopCellLayer::init(const core::Value& product) {
    prodInfo = product;
    // An icon outside 1 to kCoinPictures matches no picture and hides them all.
    const std::int64_t icon = product.getInt("icon");
    for (int i = 1; i <= kCoinPictures; ++i)
        S_V(getNode("goldSprite" + std::to_string(i)), i == icon);
    setSelected(false);
    S_V(getNode("mostPopularNode"), false);
    S_V(getNode("bestValueNode"), false);

    LabelText::set(getNode("discountLabel"), product.getString("presentedCoint"));
    LabelText::set(getNode("newDiscountLabel"), product.getString("presentedCoint"));
    LabelText::set(getNode("oldPriceLabel"), priceText(product.get("usd")));
    LabelText::set(getNode("newOldPriceLabel"), priceText(product.get("usd")));

    const std::int64_t base = baseCoinsOf(product);
    totalCoins = money::withBonusDown(base, product.get("free"));
    LabelText::set(getNode("baseCoinLabel"), number::commaSeperate(base));
    LabelText::set(getNode("newBaseCoinLabel"), number::commaSeperate(base));
    LabelText::set(getNode("totalLabel"), number::commaSeperate(totalCoins));
    LabelText::set(getNode("newTotalLabel"), number::commaSeperate(totalCoins));

    // The timer goes first: for a sale that is not running it sets buyprice to usd, which
    // refreshState then compares. The other way round, an ended sale would open in its sale look.
    refreshTimer(product, TimeManager::getServerTime());
    refreshState(product);
}

void ShopCellLayer::refreshTimer(const core::Value& product, double now) {
    stopTimer();
    core::Value p = product;
    // Other types keep their iap_id and buyprice, so a buyprice that differs from usd still gives
    // them the sale look, without a clock.
    if (p.getInt("type") != kTimedSale) {
        S_V(getNode("timerNode"), false);
        S_V(getNode("timerLabel"), false);
        return;
    }
    std::string startText, endText;
    const auto start = static_cast<double>(TimeManager::parseDateTime(textOf(p, "start", startText)));
    const auto end = static_cast<double>(TimeManager::parseDateTime(textOf(p, "end", endText)));
    // Both bounds are strict: at now == end the sale is already over, which onTimeOver relies on.
    if (start < now && now < end) {
        p.set("timeLeft", end - now);
        mSaleEnd = end;
        S_V(getNode("timerNode"), true);
        S_V(getNode("timerLabel"), true);
        setTimer(p);
        return;
    }
    // p is a second handle on the shared record, so these writes reach the shop's entry. An empty
    // oiap_id leaves iap_id as it is.
    p.set("timeLeft", -1);
    const std::string list = p.getString("oiap_id");
    if (!list.empty())
        p.set("iap_id", list);
    p.set("buyprice", p.get("usd"));
    S_V(getNode("timerNode"), false);
    S_V(getNode("timerLabel"), false);
}

void ShopCellLayer::setTimer(const core::Value& product) {
    auto label = getNode("timerLabel");
    if (!label)
        return;
    // The callback is stored on the row's own label; a strong pointer in it would let the row keep
    // itself alive.
    std::weak_ptr<ShopCellLayer> weak = std::static_pointer_cast<ShopCellLayer>(shared_from_this());
    label->setAttribute(TimeManager::kOnTimeOver, core::Value::callback([weak](const core::Value&) {
                            if (auto self = weak.lock())
                                self->onTimeOver();
                            return core::Value();
                        }));
    TimeManager::addLabelCountdown(label, product.getDouble("timeLeft"), TimeManager::kTypeEnHMS, true);
    mCounting = true;
}

// The flag is cleared first, so the stopTimer inside refreshTimer has nothing to take down. Taking
// the later of clock and mSaleEnd guards against a clock slightly behind: with an end of 1000 and
// a clock at 999.6, refreshTimer gets 1000 and turns to the list price instead of starting another
// count.
void ShopCellLayer::onTimeOver() {
    mCounting = false;
    // The count has used up the sale: the clock stands at its end or after.
    refreshTimer(prodInfo, std::max(TimeManager::getServerTime(), mSaleEnd));
    refreshState(prodInfo);
}

void ShopCellLayer::stopTimer() {
    if (!mCounting)
        return;
    mCounting = false;
    if (auto label = getNode("timerLabel")) {
        TimeManager::removeLabelCountdown(label);
        // The callback goes along with the countdown, so a stopped count leaves no way into
        // onTimeOver.
        label->setAttribute(TimeManager::kOnTimeOver, {});
    }
}

void ShopCellLayer::refreshState(const core::Value& product) {
    core::Value p = product;
    // Without a numeric buyprice the list price stands in, so the product is not on sale.
    // Comparing whole cents keeps tiny differences between doubles from counting as a sale: 9.99
    // against 19.99 is 999 against 1999, a sale, and adId becomes 1.
    const core::Value asked = p.get("buyprice").isNumber() ? p.get("buyprice") : p.get("usd");
    const bool sale = money::cents(asked) != money::cents(p.get("usd"));
    p.set("adId", sale ? 1 : -1);

    const bool welcome = p.getInt("type") == kWelcomeOffer;
    const bool top = welcome && p.get("maxCoins").truthy();
    S_V(getNode("normalSprite"), !sale);
    // The two label sets are exact opposites, so one of them shows in each case; the dearest
    // welcome product takes the new set even at its list price.
    for (const char* name : {"baseCoinLabel", "totalLabel", "oldPriceLabel"})
        S_V(getNode(name), !top && !sale);
    for (const char* name : {"newBaseCoinLabel", "newTotalLabel", "newOldPriceLabel"})
        S_V(getNode(name), top || sale);
    S_V(getNode("newPriceNode"), sale);
    if (sale) {
        S_V(getNode("newPriceLabel"), true);
        LabelText::set(getNode("newPriceLabel"), priceText(asked));
    }
    S_V(getNode("discountLineSp"), sale);
    if (welcome)
        S_V(getNode("discountLabel"), false);
    S_V(getNode("newDiscountLabel"), welcome);
    S_V(getNode("sale_mark"), welcome && !top);
    if (!welcome)
        S_V(getNode("timerSprite"), false);
    if (top)
        S_V(getNode("timerSprite"), true);
}

void ShopCellLayer::onClickCashionCallback(const engine::Widget::Ptr&) {
    if (auto control = std::dynamic_pointer_cast<ShopControl>(getControl())) {
        // The key is iapProductId, not iap_id, which a sale's end can change; the total is the one
        // init stored.
        control->selectCell(prodInfo.getInt("coins_id"), prodInfo.getString("iapProductId"), totalCoins);
    }
}

} // namespace app
