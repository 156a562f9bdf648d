/*
 * Builds the shop's rows, marks the selected one and passes the buy and close taps on to
 * ShopControl, which makes the decisions. The panel keeps only weak pointers to its rows; the
 * content node holds them as children. A rebuild is clearPanel followed by initView, and the
 * control then has to select again, as new rows start unmarked.
 */
#include "app/game/ui/shop/view/ShopPanel.h"

#include "app/data/GameDataCenter.h"
#include "app/ext/money.h"
#include "app/framework/util/LabelText.h"
#include "app/game/ResourceManager.h"
#include "app/game/ui/shop/control/ShopControl.h"
#include "app/game/ui/shop/view/ShopCellLayer.h"
#include "engine/scene/Sprite.h"

namespace app {

std::string ShopPanel::vipPointsText(const core::Value& usd) {
    return "Get " + std::to_string(money::cents(usd)) + " Vip Points";
}

void ShopPanel::onCreate() {
    // A repeated call changes nothing, so level and badge stay as first drawn.
    if (mCreated)
        return;
    mCreated = true;
    const UserInfo& user = *GameDataCenter::instance().UserInfo;
    LabelText::set(getNode("levelLabel"), std::to_string(user.level()));
    ResourceManager::loadSpriteTexture(std::dynamic_pointer_cast<engine::Sprite>(getNode("vipSprite")),
                                       "vip/vip_vip_" + std::to_string(user.vipLevel()) + ".png");
}

void ShopPanel::onDestroy() {
    mPayout.release();
}

void ShopPanel::onClickBuyCallback(const engine::Widget::Ptr&) {
    if (auto control = std::dynamic_pointer_cast<ShopControl>(getControl()))
        control->buy();
}

void ShopPanel::onClickCloseCallback(const engine::Widget::Ptr&) {
    if (auto control = std::dynamic_pointer_cast<ShopControl>(getControl()))
        control->onClose();
}

void ShopPanel::initView(const core::Value& productList) {
    auto content = getNode("contentPanel");
    auto first = getNode("firstSprite");
    if (!content)
        return;
    const engine::Vec2 at = first ? first->getPosition() : engine::Vec2{0, 0};
    int index = 0;
    for (const core::Value& product : productList.items()) {
        auto row = BasePanel::create<ShopCellLayer>(getControl().get(), "ShopCellLayer");
        content->addChild(row);
        // Rows go downwards from the first place: with a spacing of 72 the third row (index 2)
        // stands 144 below it. Rows are appended to cellList, so calling this without clearPanel
        // would stack a second set over the first.
        row->setPosition(at.x, at.y - kRowSpacing * index);
        row->init(product);
        cellList.push_back(row);
        ++index;
    }
}

void ShopPanel::clearPanel() {
    for (const auto& weak : cellList) {
        // The locked pointer keeps the row alive while it leaves its parent; a row already gone is
        // skipped.
        if (auto row = weak.lock())
            row->removeFromParent();
    }
    cellList.clear();
}

std::vector<std::shared_ptr<ShopCellLayer>> ShopPanel::cells() const {
    std::vector<std::shared_ptr<ShopCellLayer>> out;
    for (const auto& weak : cellList) {
        if (auto row = weak.lock())
            out.push_back(row);
    }
    return out;
}

std::shared_ptr<ShopCellLayer> ShopPanel::cellOf(const std::string& iapProductId) const {
    for (const auto& row : cells()) {
        if (row->getProdInfo().getString("iapProductId") == iapProductId)
            return row;
    }
    return nullptr;
}

void ShopPanel::selectCell(const std::string& iapProductId) {
    for (const auto& row : cells()) {
        const bool mine = row->getProdInfo().getString("iapProductId") == iapProductId;
        row->setSelected(mine);
        // The loop carries on after a match too, since the remaining rows still have to lose their
        // marks.
        if (!mine)
            continue;
        LabelText::set(getNode("descLabel"), vipPointsText(row->getProdInfo().get("usd")));
    }
}

void ShopPanel::flyCoinsView(PurchasePayout::Plan plan) {
    // Flight settings found under this panel's name replace those in the plan; with none, the
    // plan's own stay.
    if (auto settings = CoinFlight::settingsFor(getName()))
        plan.flight = *settings;
    mPayout.start(shared_from_this(), getNode("buyBtn"), std::move(plan));
}

} // namespace app
