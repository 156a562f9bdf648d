/*
 * Fills the offer layout from the control's products and turns a press on a buy button into a
 * purchase. onCreate picks one init method by ad_type; each finds its buttons and writes amounts
 * worked out by the static helpers. onBuyClick maps the pressed button back to its pack and passes
 * it to AdControl::buy. When the purchase is confirmed, the control calls flyCoinsView, which
 * starts the payout from the button remembered in buyBtn.
 */
#include "app/game/ui/ad/view/AdPanel.h"

#include "app/base/Debug.h"
#include "app/data/ConfigDataCenter.h"
#include "app/data/GameDataCenter.h"
#include "app/ext/money.h"
#include "app/ext/number.h"
#include "app/framework/util/LabelText.h"
#include "app/game/ResourceManager.h"
#include "app/game/ui/ad/control/AdControl.h"
#include "engine/scene/Sprite.h"

#include <array>
#include <utility>

namespace app {

namespace {

std::int64_t coinsPerDollar() {
    const core::Value row =
        ConfigDataCenter::getData("user_level", core::Value(GameDataCenter::instance().UserInfo->level()));
    return row.getInt("coins1");
}

} // namespace

// A pack at 4.99 counts as 5 dollars, so with coins1 at 2000 its base is 10000 coins.
std::int64_t AdPanel::baseCoins(const core::Value& pack) {
    return money::dollarsUp(pack.get("usd")) * coinsPerDollar();
}

// Carries on from baseCoins: 10000 base coins with free at 1.25 become 10000 x 2.25 = 22500. The
// result stays a Value because it may have a fraction.
core::Value AdPanel::bonusCoins(const core::Value& pack) {
    return money::withBonus(baseCoins(pack), pack.get("free"));
}

std::string AdPanel::priceText(const core::Value& price) {
    return "$ " + money::priceText(price);
}

std::optional<std::string> AdPanel::specialOfferBadge(const core::Value& free) {
    // Comparing whole percents avoids an exact match on fractions: free at 1.25 becomes 125 and
    // finds its case.
    switch (money::percent(free)) {
    case 125:
        return "ad/youhui_1.png";
    case 150:
        return "ad/youhui_2.png";
    default:
        return std::nullopt;
    }
}

// For usd 9.99 and buyprice 4.99 the difference of 5.00 over 10 dollars is 50 percent, which the
// table maps to "ad/zhekou_7.png". The match is exact, so 55 finds no picture.
std::optional<std::string> AdPanel::megaDealBadge(const core::Value& usd, const core::Value& buyprice) {
    static constexpr std::array<std::pair<std::int64_t, int>, 8> table{
        {{50, 7}, {70, 8}, {80, 6}, {90, 5}, {100, 4}, {150, 3}, {200, 2}, {300, 1}}};
    const auto p = money::discountPercent(usd, buyprice);
    if (!p)
        return std::nullopt;
    for (const auto& [percent, picture] : table) {
        if (percent == *p)
            return "ad/zhekou_" + std::to_string(picture) + ".png";
    }
    return std::nullopt;
}

std::string AdPanel::storeProductOf(const core::Value& pack) {
    const std::string offer = pack.getString("oiap_id");
    return offer.empty() ? pack.getString("iap_id") : offer;
}

// Null when the control is gone or of another class; callers check before using it.
std::shared_ptr<AdControl> AdPanel::adControl() const {
    return std::dynamic_pointer_cast<AdControl>(getControl());
}

void AdPanel::setBadge(const std::string& name, const std::optional<std::string>& picture) {
    if (picture)
        ResourceManager::loadSpriteTexture(std::dynamic_pointer_cast<engine::Sprite>(getNode(name)),
                                           *picture);
}

void AdPanel::onCreate() {
    if (mFilled)
        return;
    // Set before the control is looked up, so a first call without a control also uses up the one
    // fill.
    mFilled = true;
    auto control = adControl();
    if (!control)
        return;
    const core::Value& spend = control->getSpend();
    switch (control->adType()) {
    // The shape of spend is checked per type: the welcome offer needs a list, the other two a
    // single record. A wrong shape leaves the layout as it was loaded.
    case AdControl::Welcome:
        if (spend.isList())
            initWelcomeOffer(spend);
        break;
    case AdControl::SpecialOffer:
        if (spend.isRecord())
            initSpecialOff(spend);
        break;
    case AdControl::MegaDeal:
        if (spend.isRecord())
            initMegaDeal(spend);
        break;
    default:
        break;
    }
}

void AdPanel::onDestroy() {
    mPayout.release();
}

void AdPanel::initWelcomeOffer(const core::Value& packs) {
    // Stops at the slots or the packs, whichever run out first. With two packs the third button
    // never enters buyBtnList, so onBuyClick finds no pack for it.
    for (int n = 1; n <= kWelcomePacks && static_cast<std::size_t>(n) <= packs.size(); ++n) {
        const core::Value pack = packs.at(static_cast<std::size_t>(n - 1));
        const std::string index = std::to_string(n);
        buyBtnList[n] = getNode("buyBtn" + index);
        LabelText::set(getNode("newPriceLabel" + index), number::commaSeperate(bonusCoins(pack)));
        LabelText::set(getNode("oldPriceLabel" + index), number::commaSeperate(baseCoins(pack)));
    }
}

void AdPanel::initSpecialOff(const core::Value& pack) {
    buyBtn = getNode("Button_2");
    setBadge("specialOffSprite", specialOfferBadge(pack.get("free")));
    LabelText::set(getNode("usdLabel"), priceText(pack.get("usd")));
    LabelText::set(getNode("newPriceLabel"), number::commaSeperate(bonusCoins(pack)));
    LabelText::set(getNode("oldPriceLabel"), number::commaSeperate(baseCoins(pack)));
}

void AdPanel::initMegaDeal(const core::Value& pack) {
    buyBtn = getNode("Button_2");
    // Without a numeric buyprice the sale price is the list price. The discount is then 0, which
    // is not in the table, so the layout's badge stays.
    const core::Value sale = pack.get("buyprice").isNumber() ? pack.get("buyprice") : pack.get("usd");
    setBadge("megaDealSprite", megaDealBadge(pack.get("usd"), sale));
    LabelText::set(getNode("usdLabel"), priceText(pack.get("usd")));
    // The coins follow usd, not the sale price, so a discount lowers what is paid and leaves the
    // coins as they are.
    LabelText::set(getNode("priceLabel"), number::commaSeperate(bonusCoins(pack)));
    LabelText::set(getNode("buyPriceLabel"), priceText(sale));
}

void AdPanel::onCloseClick(const engine::Widget::Ptr&) {
    if (auto control = getControl())
        control->removeSelf();
}

void AdPanel::onBuyClick(const engine::Widget::Ptr& sender) {
    auto control = adControl();
    if (!control)
        return;
    const core::Value& spend = control->getSpend();
    core::Value pack;
    engine::Node::Ptr button;
    if (control->adType() == AdControl::Welcome) {
        for (const auto& [n, weak] : buyBtnList) {
            // Buttons are told apart by identity. Keys count from 1 and the pack list from 0,
            // hence n - 1.
            if (weak.lock() == sender) {
                pack = spend.at(static_cast<std::size_t>(n - 1));
                button = sender;
            }
        }
    } else if (control->adType() == AdControl::SpecialOffer || control->adType() == AdControl::MegaDeal) {
        pack = spend;
        button = getBuyBtn();
    }
    if (!pack.isRecord())
        return; // no pack behind this button
    const std::string goodsId = storeProductOf(pack);
    if (goodsId.empty()) {
        Debug::logError("AdPanel: pack %d names no store product; nothing bought.", pack.getInt("coins_id"));
        return;
    }
    // The button is remembered once the purchase has started, so the coins later fly from the one
    // pressed. In the welcome offer buyBtn is empty until then; a refused purchase leaves it
    // unchanged.
    if (control->buy(pack.getInt("coins_id"), goodsId, bonusCoins(pack), pack) && button)
        buyBtn = button;
}

void AdPanel::flyCoinsView(PurchasePayout::Plan plan) {
    // When there are no flight settings for this panel's name, the plan keeps the flight it came
    // with.
    if (auto settings = CoinFlight::settingsFor(getName()))
        plan.flight = *settings;
    mPayout.start(shared_from_this(), getBuyBtn(), std::move(plan));
}

} // namespace app
