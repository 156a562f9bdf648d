#pragma once
// ShopPanel: the shop's window. Its rows (ShopCellLayer, one per product of
// the list) stand in "contentPanel" from the place of "firstSprite" down,
// 72 apart; beside them the player's level ("levelLabel") and VIP badge
// ("vipSprite", "vip/vip_vip_" + level + ".png"), both as they were when the
// window opened, the selection's VIP points ("descLabel") and the buy and
// close buttons.
//
// The payout of a confirmed purchase runs on this panel (its steps are the
// panel's): its touch lock is let go when the panel leaves, however the
// shop goes.

#include "app/framework/view/BasePanel.h"
#include "app/game/PurchasePayout.h"
#include "core/Value.h"
#include "engine/ui/Widget.h"

#include <memory>
#include <string>
#include <vector>

namespace app {

class ShopCellLayer;

class ShopPanel : public BasePanel {
public:
    static constexpr PanelResource<ShopPanel> RESOURCE_FILENAME{"shop/ShopLayer.csb"};
    static void bindableHandlers(PanelHandlers& h) {
        BasePanel::bindableHandlers(h);
        h.add("onClickBuyCallback", &ShopPanel::onClickBuyCallback);
        h.add("onClickCloseCallback", &ShopPanel::onClickCloseCallback);
    }

    static constexpr double kRowSpacing = 72;

    // "Get N Vip Points" for a list price.
    static std::string vipPointsText(const core::Value& usd);

    void onClickBuyCallback(const engine::Widget::Ptr& sender);
    void onClickCloseCallback(const engine::Widget::Ptr& sender);
    // Marks the row of that store product id (and only it) and writes its
    // VIP points; no row of that id leaves every mark off and the text as
    // it was.
    void selectCell(const std::string& iapProductId);
    void clearPanel();
    // One row per product, in list order; each row shows the product record
    // itself (its sale state is written into it).
    void initView(const core::Value& productList);
    void flyCoinsView(PurchasePayout::Plan plan);

    std::vector<std::shared_ptr<ShopCellLayer>> cells() const;
    std::shared_ptr<ShopCellLayer> cellOf(const std::string& iapProductId) const;
    PurchasePayout& payout() { return mPayout; }

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    bool mCreated = false;
    std::vector<std::weak_ptr<ShopCellLayer>> cellList;
    PurchasePayout mPayout;
};

} // namespace app
