#include "app/game/PurchaseClaim.h"

#include "app/base/Debug.h"
#include "app/game/PayManager.h"

namespace app {

void PurchaseClaim::buy(std::int64_t coinsId, const std::string& goodsId, const core::Value& shown) {
    PayManager& pay = PayManager::getInstance();
    // The flow leaves idle only inside the call that starts it.
    const bool wasIdle = pay.getRunningState() == PayManager::State_None;
    pay.buy(coinsId, goodsId, shown);
    if (wasIdle && pay.getRunningState() != PayManager::State_None && pay.getCoinsId() == coinsId &&
        pay.getGoodsId() == goodsId) {
        coinsId_ = coinsId;
        goodsId_ = goodsId;
        orderId_ = pay.getOrderId();
        return;
    }
    // Refused, a desktop, or an earlier order settled first: nothing of ours.
    clear();
}

bool PurchaseClaim::takes(const core::Value& confirmation) {
    if (orderId_.empty())
        return false;
    if (confirmation.getString("orderId") != orderId_ || confirmation.getInt("coinsId") != coinsId_ ||
        confirmation.getString("goodsId") != goodsId_) {
        Debug::log("PurchaseClaim: a confirmation of %s is not the order %s; left alone.",
                   confirmation.getString("orderId"), orderId_);
        return false;
    }
    clear();
    return true;
}

void PurchaseClaim::clear() {
    coinsId_ = 0;
    goodsId_.clear();
    orderId_.clear();
}

} // namespace app
