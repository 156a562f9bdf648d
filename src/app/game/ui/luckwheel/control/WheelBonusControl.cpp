/*
 * Opens the lucky wheel on the hourly reward record and carries a bought spin from the offer to
 * the gold wheel. The record links the steps: createView checks its stop sectors, buyWheelSpin
 * takes the product from its spendData, and the purchase callback sets the new stops before the
 * panel spins. mClaim tells this wheel's order from other purchases. addSlot has to follow
 * createView, since it starts the entrance of the panel made there.
 */
#include "app/game/ui/luckwheel/control/WheelBonusControl.h"

#include "app/base/Debug.h"
#include "app/base/EventNames.h"
#include "app/data/GameDataCenter.h"
#include "app/framework/command/Command.h"
#include "app/framework/view/BackGroundPanel.h"
#include "app/game/PayManager.h"
#include "app/game/ui/luckwheel/model/WheelMotion.h"
#include "app/game/ui/luckwheel/view/WheelBonusPanel.h"
#include "app/game/ui/luckwheel/view/WheelPayShowLayer.h"
#include "app/game/ui/luckwheel/view/WheelToChargeShowLayer.h"
#include "app/game/ui/luckwheel/view/WheelWinShowLayer.h"
#include "app/game/util/AudioManager.h"
#include "app/game/util/Notify.h"

namespace app {

namespace {

const core::Value kAdjusted = core::Value::record({{"isAdjustScreen", true}});

// Both stop sectors present and on their wheels.
bool validSectors(const core::Value& w, const core::Value& v) {
    // isInt is tested first, so asInt only runs on a whole number that is present. A pair such as
    // 16 and 6 passes; 17 and 6 does not.
    return w.isInt() && v.isInt() && WheelMotion::validCoinSector(w.asInt()) &&
           WheelMotion::validVipSector(v.asInt());
}

} // namespace

core::Value WheelBonusControl::record() {
    const auto& info = GameDataCenter::instance().HoursRewardInfo;
    return info ? info->getData() : core::Value();
}

core::Value WheelBonusControl::spendData() {
    const core::Value r = record();
    return r.isRecord() ? r.get("spendData") : core::Value();
}

// Yields 0 when there is no spendData record. Otherwise a missing or non-numeric buyprice gives
// way to usd, which is returned as it stands, so the result need not be a number.
core::Value WheelBonusControl::price() {
    const core::Value spend = spendData();
    if (!spend.isRecord())
        return core::Value(0);
    const core::Value buyprice = spend.get("buyprice");
    return buyprice.isNumber() ? buyprice : spend.get("usd");
}

void WheelBonusControl::createView(const core::Value&) {
    const core::Value r = record();
    // Tested before any panel is made, so a refusal only has to remove the module; mPanel stays
    // empty and addSlot finds no panel to start.
    if (!r.isRecord() || !validSectors(r.get("wheelID"), r.get("vipWheelID"))) {
        Debug::logError("WheelBonusControl: the hourly reply's stop sectors (%s, %s) are not on the wheels; "
                        "the wheel does not open.",
                        r.isRecord() ? r.get("wheelID").dump() : std::string("none"),
                        r.isRecord() ? r.get("vipWheelID").dump() : std::string("none"));
        removeSelf();
        return;
    }
    auto self = std::static_pointer_cast<BaseControl>(shared_from_this());
    Command::showPanel(this, BackGroundPanel::create(self, core::Value::record({{"isQuickClose", false}})));
    auto panel = BasePanel::create<WheelBonusPanel>(this, "WheelBonusPanel");
    mPanel = panel;
    Command::showPanel(this, panel, kAdjusted);
    AudioManager::play(kWheelMusic);
}

void WheelBonusControl::addSlot() {
    listen(EventNames::Notify_Purchase_Success, &WheelBonusControl::onPurchaseSuccessCallback);
    if (auto panel = getPanel())
        panel->toEnter();
}

void WheelBonusControl::destroyModule() {
    BaseControl::destroyModule();
    AudioManager::play(kLobbyMusic);
}

void WheelBonusControl::showWinPopup(std::function<void()> callback, std::int64_t coins,
                                     const core::Value& vipBet) {
    auto popup = BasePanel::create<WheelWinShowLayer>(this, "WheelWinShowLayer");
    popup->setWin(std::move(callback), coins, vipBet);
    Command::showPanel(this, popup, kAdjusted);
}

void WheelBonusControl::showToChargePopup() {
    Command::showPanel(this, BasePanel::create<WheelToChargeShowLayer>(this, "WheelToChargeShowLayer"), kAdjusted);
}

void WheelBonusControl::showPayPopup(std::function<void()> callback) {
    auto popup = BasePanel::create<WheelPayShowLayer>(this, "WheelPayShowLayer");
    popup->setCallback(std::move(callback));
    Command::showPanel(this, popup, kAdjusted);
}

// True only when all three hold: the claim has an order, the purchase flow is not at State_None,
// and the order in that flow is the claimed one. A purchase made elsewhere, or a flow that has
// ended, therefore does not count as pending here.
bool WheelBonusControl::purchasePending() const {
    const PayManager& pay = PayManager::getInstance();
    return mClaim.holds() && pay.getRunningState() != PayManager::State_None &&
           pay.getOrderId() == mClaim.orderId();
}

void WheelBonusControl::buyWheelSpin() {
    if (purchasePending()) {
        // The paid order must stay ours until the server has answered it.
        Command::showTips(kWaitTip);
        return;
    }
    const core::Value spend = spendData();
    // An offer without a product id returns before mClaim.buy, so the claim keeps whatever it
    // held.
    if (!spend.isRecord() || spend.getString("iap_id").empty()) {
        Debug::logError("WheelBonusControl: the hourly reply names no product of the bought spin.");
        return;
    }
    mClaim.buy(spend.getInt("coins_id"), spend.getString("iap_id"), spend);
}

void WheelBonusControl::onPurchaseSuccessCallback(const std::string&, const core::Value& data) {
    auto panel = getPanel();
    // These tests come before takes(), so a confirmation that arrives outside GoldReady, or with
    // no claim held, never reaches the claim.
    if (!panel || panel->getSpinState() != WheelBonusPanel::GoldReady || !mClaim.holds())
        return;
    if (!mClaim.takes(data))
        return;
    const core::Value payData = data.get("payData");
    // A payData that is not a record leaves both sectors absent, and validSectors then refuses
    // them.
    const core::Value w = payData.isRecord() ? payData.get("wheelID") : core::Value();
    const core::Value v = payData.isRecord() ? payData.get("vipWheelID") : core::Value();
    if (!validSectors(w, v)) {
        Debug::logError("WheelBonusControl: the confirmation's stop sectors (%s, %s) are not on the wheels; "
                        "no spin.",
                        w.dump(), v.dump());
        // The coins were credited all the same: the top bar shows them.
        Notify::dispatch(EventNames::Notify_UserInfo_Update);
        return;
    }
    core::Value r = record();
    // Set ahead of spinForPay(), so that the confirmed stops replace those of the free spin before
    // the gold wheel starts.
    if (r.isRecord()) {
        r.set("wheelGold", payData.get("wheelGold"));
        r.set("wheelID", w);
        r.set("vipWheelID", v);
    }
    panel->spinForPay();
}

void WheelBonusControl::onClose() {
    // The notice goes out while the module is still in place; removeSelf() stays last so that
    // nothing here runs after the removal.
    Notify::dispatch(EventNames::Notify_HoursReward, core::Value::record({{"hasReward", true}}));
    removeSelf();
}

} // namespace app
