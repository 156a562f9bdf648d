/*
 * Opens the shop in two stages: the backdrop at once, the panel when the server's product list
 * arrives. The list is sorted, combined with welcome packs where they apply, given its bonus texts
 * and handed to the panel, after which a default product is selected. The selection lives in
 * coinsId, goodsId and totalCoins, which buy() uses. mClaim links a later purchase event to this
 * shop's own purchase, and the shop then redraws its list and plays the payout. Closing may open
 * the rebate ad.
 */
#include "app/game/ui/shop/control/ShopControl.h"

#include "app/base/Debug.h"
#include "app/base/EventNames.h"
#include "app/data/ConfigDataCenter.h"
#include "app/data/GameDataCenter.h"
#include "app/ext/money.h"
#include "app/framework/command/Command.h"
#include "app/framework/view/BackGroundPanel.h"
#include "app/game/ui/ad/control/AdControl.h"
#include "app/game/ui/shop/view/ShopCellLayer.h"
#include "app/game/ui/shop/view/ShopPanel.h"
#include "app/game/util/TimeManager.h"
#include "app/network/NetworkDelegate.h"
#include "config/Settings.h"

#include <algorithm>
#include <vector>

namespace app {

namespace {

UserInfo& userInfo() {
    return *GameDataCenter::instance().UserInfo;
}

// Yields an empty value when actData is not a record, which the callers treat as no purchase yet
// and no ad shown yet.
core::Value actValue(std::string_view key) {
    const core::Value act = userInfo().get("actData");
    return act.isRecord() ? act.get(key) : core::Value();
}

// Sorts a list of records, highest key first; equal keys keep their order.
core::Value sortedBy(const core::Value& list, std::int64_t (*key)(const core::Value&)) {
    std::vector<core::Value> items(list.items().begin(), list.items().end());
    std::stable_sort(items.begin(), items.end(),
                     [key](const core::Value& a, const core::Value& b) { return key(a) > key(b); });
    core::Value out = core::Value::list();
    for (auto& item : items)
        out.push(std::move(item));
    return out;
}

std::int64_t sortKey(const core::Value& product) {
    return product.getInt("sort");
}

} // namespace

void ShopControl::createView(const core::Value&) {
    auto self = std::static_pointer_cast<BaseControl>(shared_from_this());
    Command::showPanel(this, BackGroundPanel::create(self, core::Value::record({{"isQuickClose", false}})));
}

void ShopControl::addSlot() {
    // Both listeners are in place before the request goes out, so the reply cannot come ahead of
    // them.
    listen(kReply, &ShopControl::onUserSpendCallback);
    listen(EventNames::Notify_Purchase_Success, &ShopControl::onPurchaseSuccessCallback);
    // Any platform other than "ios", a desktop included, sends 2.
    const std::int64_t platform = Settings::instance().platform() == "ios" ? 1 : 2;
    std::weak_ptr<ShopControl> weak = std::static_pointer_cast<ShopControl>(shared_from_this());
    NetworkDelegate::sendMessage(kAction, core::Value::record({{"type", 1}, {"platform", platform}}),
                                 [weak](const ServerLink::Reply& reply) {
                                     auto self = weak.lock();
                                     // This handler deals with failure alone; a good reply reaches
                                     // onUserSpendCallback() through the kReply listener. The weak
                                     // pointer and isDestroying() cover a reply that arrives while
                                     // the shop is closing or gone.
                                     if (self && !self->isDestroying() && !reply.ok)
                                         self->onListFailed();
                                 });
}

// A failure reported once the list is shown must not close the shop.
void ShopControl::onListFailed() {
    if (mState != State::Waiting)
        return;
    Debug::log("ShopControl: no product list; the shop closes.");
    removeSelf();
}

void ShopControl::onUserSpendCallback(const std::string&, const core::Value& data) {
    // The list is read once per opening.
    if (mState != State::Waiting)
        return;
    mState = State::Shown;
    core::Value received = core::Value::list();
    const core::Value list = data.get("userSpendList");
    for (const core::Value& product : list.items()) {
        // Deep copies keep the keys added below, such as iapProductId and presentedCoint, out of
        // the received data, which other listeners may read.
        if (product.isRecord())
            received.push(product.deepCopy());
    }
    allProductList = sortedBy(received, sortKey);
    for (const core::Value& product : allProductList.items()) {
        core::Value p = product;
        // The write has to reach the record inside allProductList, so this relies on p sharing it.
        // iapProductId is the key by which products are selected and looked up.
        p.set("iapProductId", p.getString("iap_id"));
    }
    productList = dealWelComeOfferData();
    presentedForVip(productList);

    auto panel = BasePanel::create<ShopPanel>(this, "ShopPanel");
    mPanel = panel;
    Command::showPanel(this, panel, core::Value::record({{"isShowAni", true}}));
    panel->initView(productList);
    // Runs after initView(), because the default selection takes its coin total from the product's
    // row.
    selectDefault();
}

core::Value ShopControl::dealWelComeOfferData() const {
    // A nonzero firstBuyAds gives the whole server list. Otherwise at most
    // kServerProductsWithWelcome server products are kept and the welcome packs follow them.
    if (actValue("firstBuyAds").asInt(0) != 0)
        return allProductList.clone();
    core::Value list = core::Value::list();
    for (std::size_t i = 0; i < allProductList.size() && i < kServerProductsWithWelcome; ++i) {
        list.push(allProductList.at(i));
    }
    const core::Value welcome = AdControl::welcomePacks(ConfigDataCenter::getData("dict_ad", kWelcomeAdRow));
    // Coin pictures 3, 2, 1 from the dearest; the dearest is the offer's top.
    std::int64_t icon = 3;
    bool dearest = true;
    for (const core::Value& product : welcome.items()) {
        core::Value p = product;
        // The floor of 1 covers longer offers: four packs get pictures 3, 2, 1 and 1.
        p.set("icon", std::max<std::int64_t>(icon--, 1));
        p.set("iapProductId", p.getString("iap_id"));
        if (dearest)
            p.set("maxCoins", true);
        dearest = false;
        list.push(p);
    }
    return list;
}

// Both callers run this after building productList and before initView(), so the records already
// carry the text when the panel receives them.
void ShopControl::presentedForVip(const core::Value& list) {
    for (const core::Value& product : list.items()) {
        core::Value p = product;
        p.set("presentedCoint", money::percentText(p.get("free")));
    }
}

void ShopControl::selectDefault() {
    auto panel = getPanel();
    if (!panel || productList.empty())
        return;
    core::Value chosen = productList.at(0);
    for (const core::Value& product : productList.items()) {
        // The first product with adId 1 wins; for adIds 0, 1, 1 that is the second product. If
        // there is none, the head of the list stays chosen.
        if (product.getInt("adId") == 1) {
            chosen = product;
            break;
        }
    }
    const std::string id = chosen.getString("iapProductId");
    auto row = panel->cellOf(id);
    selectCell(chosen.getInt("coins_id"), id,
               row ? std::optional<std::int64_t>(row->getTotalCoins()) : std::nullopt);
}

void ShopControl::selectCell(std::int64_t coins, const std::string& id, std::optional<std::int64_t> total) {
    coinsId = coins;
    goodsId = id;
    // Without a total the previous one stays, which lets payUpdateView() reselect the same product
    // without asking its row.
    if (total)
        totalCoins = *total;
    if (auto panel = getPanel())
        panel->selectCell(goodsId);
}

core::Value ShopControl::productOf(const std::string& iapProductId) const {
    for (const core::Value& product : productList.items()) {
        if (product.getString("iapProductId") == iapProductId)
            return product;
    }
    return {};
}

void ShopControl::buy() {
    const core::Value product = productOf(goodsId);
    if (!product.isRecord())
        return; // nothing listed, nothing selected
    // As its row shows it: outside a running timed sale the row has turned
    // to the list price's store product and price.
    std::string store = product.getString("iap_id");
    if (store.empty())
        store = goodsId;
    mClaim.buy(coinsId, store, product);
    // The total is fixed when the claim takes hold, so selecting another row before the purchase
    // completes does not change the coins paid out on screen.
    if (mClaim.holds())
        mBoughtCoins = totalCoins;
}

void ShopControl::onPurchaseSuccessCallback(const std::string&, const core::Value& data) {
    auto panel = getPanel();
    if (!panel || !mClaim.takes(data))
        return;
    isShopBuy = true;
    // The list is rebuilt before the coin flight starts, so clearPanel() does not run in the
    // middle of it. The rebuild may select another product and change totalCoins, which is why the
    // plan takes mBoughtCoins.
    payUpdateView();
    PurchasePayout::Plan plan;
    plan.gold = mBoughtCoins;
    plan.vipLevel = data.getInt("vipLevel");
    plan.coinsId = data.getInt("coinsId");
    plan.endAtWithoutExtra = PurchasePayout::kFlyCoinsAt;
    panel->flyCoinsView(std::move(plan));
}

void ShopControl::payUpdateView() {
    auto panel = getPanel();
    if (!panel)
        return;
    // Built anew because firstBuyAds may have changed with the purchase, replacing the welcome
    // packs by the full server list.
    productList = dealWelComeOfferData();
    panel->clearPanel();
    presentedForVip(productList);
    panel->initView(productList);
    if (productOf(goodsId).isRecord()) {
        selectCell(coinsId, goodsId);
    } else {
        // The bought product has left the list (the welcome offer after a
        // first purchase): the buy button must not name it any more.
        selectDefault();
    }
}

bool ShopControl::isShopRebateDue(const core::Value& lastTimestamp, double now) {
    // A missing, non-numeric or zero timestamp counts as never shown, so the ad is due.
    if (!lastTimestamp.isNumber() || lastTimestamp.asDouble() == 0)
        return true;
    return TimeManager::diffDays(now, lastTimestamp.asDouble()) >= 1;
}

bool ShopControl::showShopRebateAd() {
    // A purchase made during this opening suppresses the ad, whatever its timestamp says.
    if (isShopBuy || !isShopRebateDue(actValue("shopRebateLastTimestamp"), TimeManager::getServerTime()))
        return false;
    core::Value conf = ConfigDataCenter::getData("dict_ad", kShopRebateAdRow);
    if (!conf.isRecord())
        return false;
    const core::Value products = AdControl::offerProducts(conf);
    Command::createModule(
        AdControl::kModuleName,
        core::Value::record({{"conf", conf}, {"spend", products.empty() ? core::Value() : products.at(0)}}));
    return true;
}

void ShopControl::onClose() {
    // The result is ignored: the shop closes whether or not an ad was opened.
    showShopRebateAd();
    removeSelf();
}

} // namespace app
