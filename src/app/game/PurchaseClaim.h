#pragma once
// PurchaseClaim: a selling screen's hold on the purchase it started.
//
// "Notify_Purchase_Success" reaches every screen that listens, and the
// purchase flow keeps polling with no screen in front of it, so a
// confirmation can arrive for a product another screen sold (the piggy
// bank, the wheel), or late, for an order an earlier screen started. A
// screen acts on a confirmation only through its claim:
//
//   buy()    starts the purchase through PayManager; the claim holds the
//            order when this very call started it for this product (not
//            when the flow was busy, or when it went on settling an earlier
//            order of another product first)
//   takes()  true, once, for the confirmation of the order held; every
//            other confirmation is left alone
//
// A purchase that fails leaves the order held but never confirmed; the next
// buy() replaces it.

#include "core/Value.h"

#include <cstdint>
#include <string>

namespace app {

class PurchaseClaim {
public:
    // `shown` is the product record the screen shows (its price is the
    // price asked); see PayManager::buy.
    void buy(std::int64_t coinsId, const std::string& goodsId, const core::Value& shown = {});
    // Whether the confirmation's data (Notify_Purchase_Success) is the held
    // order's; when it is, the order is no longer held.
    bool takes(const core::Value& confirmation);
    // An order is held (its purchase was started and is not confirmed yet).
    bool holds() const { return !orderId_.empty(); }
    const std::string& orderId() const { return orderId_; }
    void clear();

private:
    std::int64_t coinsId_ = 0;
    std::string goodsId_;
    std::string orderId_;
};

} // namespace app
