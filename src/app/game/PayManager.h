#pragma once
// PayManager: every purchase of coins with real money, one at a time.
//
// buy() starts the purchase in the phone's store (recharge of the platform
// bridge) under the waiting lock. The store answers with an event; on
// success the game server is asked every 5 s whether the order has been
// credited ("user.orderQuery"), and only its confirmation (errcode 0)
// completes the purchase: the credited fields go into the player record,
// "Notify_Purchase_Success" {vipLevel, coinsId, goodsId, payData, orderId}
// is announced and the tip "Purchase successfully." shows. Desktops have
// no store: buy() only shows "Not support <platform>.".
//
// The price handed to the store (and saved under "buyprice") is the one
// the selling screen shows: the product record it passes, or else the
// product's row of user_spend (buyprice, else usd).
//
// A confirmation belongs to its order. A store success is taken only while
// the store purchase is under way, and the server's answer only while a
// query of the order is out, so a stray or repeated event can never start a
// second chain of queries or announce a purchase twice.
//
// vipLevel in the announcement is the level before the purchase: it is
// noted when the query goes out, before the reply's changes are merged.
//
// Failures. A store failure ends the purchase ("Purchase failed."). A query
// that gets no answer (lost connection) leaves the order unconfirmed: the
// flow goes idle, the order is kept (also in the saved settings, so a
// restart keeps it too), and the next buy() asks for that order first
// instead of starting a new one. A query the server refuses outright (an
// error reply: the order is unknown or was credited already) settles the
// order; the flow goes idle.
//
// All on the main loop; the 5 s timer is the global scheduler's, so it
// survives scene changes.

#include "app/framework/util/Subscription.h"
#include "core/Value.h"

#include <cstdint>
#include <string>

namespace app {

class PayManager {
public:
    enum State { State_None = 0, State_Purchase = 1, State_Query = 2 };

    static constexpr double kQueryDelay = 5.0;
    // The saved setting that keeps an order the store charged and the
    // server has not confirmed.
    static constexpr const char* kUnconfirmedOrderKey = "pay_unconfirmed_order";

    static PayManager& getInstance();

    // Idle, ids cleared, listeners in place; an order left unconfirmed by an
    // earlier run is read back from the saved settings.
    void init();
    // Starts a purchase; see the header comment. `shown` is the product
    // record the screen shows; when it is a record with a numeric buyprice
    // or usd, that is the price; anything else is ignored.
    void buy(std::int64_t coinsId, const std::string& goodsId);
    void buy(std::int64_t coinsId, const std::string& goodsId, const core::Value& shown);

    void onRechargeSuccess(const std::string& name, const core::Value& data);
    void onRechargeFailed(const std::string& name, const core::Value& data);
    void onQueryCallback(const std::string& name, const core::Value& data);
    void onRequestFailed(const std::string& name, const core::Value& data);

    int getRunningState() const { return runningState; }
    std::int64_t getCoinsId() const { return coinsId; }
    const std::string& getGoodsId() const { return goodsId; }
    const std::string& getOrderId() const { return orderId; }
    bool hasUnconfirmedOrder() const { return unconfirmed; }
    bool isQueryOut() const { return queryOut; }
    bool isQueryArmed() const { return timerArmed; }

    // "%s-%s-%d-%d": platform user id, store product id, whole server
    // seconds, product row id.
    static std::string makeOrderId(const std::string& userId, const std::string& goodsId, double serverTime,
                                   std::int64_t coinsId);
    static bool isDesktop(const std::string& platform);

    // Drops listeners, timers and state (tests; a fresh start).
    void reset();

    int runningState = State_None;
    std::int64_t coinsId = 0;
    std::string goodsId;
    std::string orderId;

private:
    Subscriptions slots;
    PayManager() = default;

    void startQueryTimer();
    void sendQuery();
    void finishSuccess(const core::Value& reply);
    void keepUnconfirmed();
    void forgetUnconfirmed();
    void goIdle();

    std::uint64_t timerGeneration = 0;
    bool timerArmed = false;
    bool queryOut = false;
    bool unconfirmed = false;
    std::int64_t vipLevelBefore = 0;
};

} // namespace app
