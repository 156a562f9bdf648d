/*
 * Opens the offer popup and carries a purchase from the press to the payout. The static helpers
 * turn an offer row into copies of its products. createView stores the row and its products, then
 * shows the panel, which reads them back through the getters. A press returns through buy, which
 * keeps the coins to pay; the purchase event later hands them to the panel's flyCoinsView, whose
 * end callback closes the popup.
 */
#include "app/game/ui/ad/control/AdControl.h"

#include "app/base/Debug.h"
#include "app/base/EventNames.h"
#include "app/data/ConfigDataCenter.h"
#include "app/ext/money.h"
#include "app/ext/number.h"
#include "app/framework/command/Command.h"
#include "app/framework/view/BackGroundPanel.h"
#include "app/game/ui/ad/view/AdPanel.h"
#include "config/Settings.h"

#include <algorithm>
#include <vector>

namespace app {

std::string AdControl::layoutFor(std::int64_t adType) {
    switch (adType) {
    case Welcome:
        return kWelcomeLayout;
    case SpecialOffer:
        return kSpecialLayout;
    case MegaDeal:
        return kMegaDealLayout;
    default:
        return {};
    }
}

std::string AdControl::productColumn() {
    return Settings::instance().platform() == "android" ? "coins_android_id" : "coins_ios_id";
}

core::Value AdControl::offerProducts(const core::Value& adRow) {
    core::Value out = core::Value::list();
    const core::Value ids = adRow.get(productColumn());
    // A single id may come as a number, so it is turned into text and takes the same split as a
    // list.
    std::string text =
        ids.isString() ? ids.asString() : (ids.isNumber() ? number::toText(ids) : std::string());
    std::size_t start = 0;
    // With "12,15" the pieces start at 0 and 3, then start becomes 6, past the size of 5, and the
    // loop ends. The <= lets an empty cell or a trailing comma yield one empty piece, which is
    // logged and skipped.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos)
            comma = text.size();
        const std::string_view piece = std::string_view(text).substr(start, comma - start);
        const core::Value id = number::fromText(piece);
        core::Value row = id.isInt() ? ConfigDataCenter::getData("user_spend", id) : core::Value();
        if (row.isRecord()) {
            out.push(row.deepCopy());
        } else {
            Debug::log("AdControl: offer %s names no product \"%s\"; skipped.",
                       adRow.get("ad_id").toString(), std::string(piece));
        }
        start = comma + 1;
    }
    return out;
}

core::Value AdControl::welcomePacks(const core::Value& adRow) {
    const core::Value products = offerProducts(adRow);
    std::vector<core::Value> items(products.items().begin(), products.items().end());
    std::stable_sort(items.begin(), items.end(), [](const core::Value& a, const core::Value& b) {
        return money::cents(a.get("usd")) > money::cents(b.get("usd"));
    });
    core::Value out = core::Value::list();
    for (auto& item : items)
        out.push(std::move(item));
    return out;
}

void AdControl::createView(const core::Value& argu) {
    // Both fields are set before the panel exists, because adType picks its layout from conf and
    // the panel fills itself from spend.
    conf = argu.get("conf");
    spend = argu.get("spend");
    auto self = std::static_pointer_cast<BaseControl>(shared_from_this());
    Command::showPanel(this, BackGroundPanel::create(self));
    const std::string layout = layoutFor(adType());
    auto panel = BasePanel::create<AdPanel>(
        this, "AdPanel", layout.empty() ? core::Value() : core::Value::record({{"res", layout}}));
    mPanel = panel;
    Command::showPanel(this, panel, core::Value::record({{"isShowAni", true}}));
}

void AdControl::addSlot() {
    listen(EventNames::Notify_Purchase_Success, &AdControl::onPurchaseSuccessCallback);
}

bool AdControl::buy(std::int64_t coinsId, const std::string& goodsId, const core::Value& coins,
                    const core::Value& pack) {
    mClaim.buy(coinsId, goodsId, pack);
    // A purchase that did not start returns here, so totalCoins keeps its former value.
    if (!mClaim.holds())
        return false;
    totalCoins = coins;
    return true;
}

void AdControl::onPurchaseSuccessCallback(const std::string&, const core::Value& data) {
    auto panel = getPanel();
    if (!panel || !mClaim.takes(data))
        return;
    std::weak_ptr<AdControl> weak = std::static_pointer_cast<AdControl>(shared_from_this());
    PurchasePayout::Plan plan;
    plan.gold = totalCoins;
    plan.vipLevel = data.getInt("vipLevel");
    plan.coinsId = data.getInt("coinsId");
    // The plan moves into the panel, so its callback holds the control weakly and does nothing
    // once the control is gone.
    plan.onEnd = [weak] {
        if (auto self = weak.lock())
            self->removeSelf();
    };
    panel->flyCoinsView(std::move(plan));
}

} // namespace app
