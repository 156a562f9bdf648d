/*
 * Opens the piggy bank popup, starts the purchase of its product and runs the payout when the
 * purchase is confirmed. buy picks the product by platform and registers it with mClaim, which
 * later decides whether a success event belongs to this popup. The payout runs on PigBankPanel,
 * while the label and the coin flight belong to PigBankUIPanel, so a confirmation needs both
 * panels alive.
 */
#include "app/game/ui/pigbank/control/PigBankControl.h"

#include "app/base/EventNames.h"
#include "app/framework/command/Command.h"
#include "app/framework/view/BackGroundPanel.h"
#include "app/game/PurchasePayout.h"
#include "app/game/ui/pigbank/view/PigBankPanel.h"
#include "app/game/ui/pigbank/view/PigBankUIPanel.h"
#include "app/game/ui/pigbank/view/PigShakeNode.h"
#include "config/Settings.h"

namespace app {

PigBankControl::Product PigBankControl::product() {
    const Settings& settings = Settings::instance();
    if (settings.platform() == "android")
        return {kAndroidCoinsId, settings.getString(kAndroidProductSetting)};
    return {kCoinsId, settings.getString(kProductSetting)};
}

void PigBankControl::createView(const core::Value&) {
    // The frame goes in first and the artwork next, then the panel with the label and button, so
    // that the button is not covered by the artwork.
    auto self = std::static_pointer_cast<BaseControl>(shared_from_this());
    Command::showPanel(this, BackGroundPanel::create(self, core::Value::record({{"isShowCloseBtn", true}})));
    auto panel = BasePanel::create<PigBankPanel>(this, "PigBankPanel");
    mPanel = panel;
    Command::showPanel(this, panel);
    auto ui = BasePanel::create<PigBankUIPanel>(this, "PigBankUIPanel");
    mUIPanel = ui;
    Command::showPanel(this, ui);
    Command::showDecoratePanel(this, BasePanel::create<PigShakeNode>(this, "PigShakeNode"),
                               DecorateDirection::LeftTop);
}

void PigBankControl::addSlot() {
    listen(EventNames::Notify_Purchase_Success, &PigBankControl::onPurchaseSuccessCallback);
}

void PigBankControl::destroyModule() {
    // The panel is held weakly and may already be gone; its own onDestroy releases the payout as
    // well.
    if (auto panel = getPanel())
        panel->payout().release();
    BaseControl::destroyModule();
}

void PigBankControl::buy() {
    const Product p = product();
    coinsId = p.coinsId;
    goodsId = p.goodsId;
    mClaim.buy(coinsId, goodsId);
}

void PigBankControl::onPurchaseSuccessCallback(const std::string&, const core::Value& data) {
    auto panel = getPanel();
    auto ui = getUIPanel();
    // The claim is asked last, so an event that finds a panel missing or a payout running never
    // reaches it.
    if (!panel || !ui || panel->payout().running() || !mClaim.takes(data))
        return;
    // What the player saw is what the top bar adds; the label moves on to
    // what the server keeps now.
    const std::int64_t saved = ui->shownSaved();
    // Has to follow the read of shownSaved, because showSaved overwrites that amount. With 5000 on
    // the label and 0 now on the server, the plan carries 5000 and the label turns to 0.
    ui->showSaved();
    std::weak_ptr<PigBankControl> weak = std::static_pointer_cast<PigBankControl>(shared_from_this());
    PurchasePayout::Plan plan;
    plan.gold = saved;
    plan.vipLevel = data.getInt("vipLevel");
    plan.coinsId = data.getInt("coinsId");
    plan.extraCoins = false;
    // The plan is handed to the panel's payout, so a weak reference avoids the popup keeping its
    // own control alive.
    plan.onEnd = [weak] {
        if (auto self = weak.lock())
            self->removeSelf();
    };
    panel->payout().start(panel, nullptr, std::move(plan));
    ui->flyCoinsView();
}

} // namespace app
