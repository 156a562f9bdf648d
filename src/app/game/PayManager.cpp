/*
 * Takes one purchase at a time from the store's payment to the server's confirmation. buy moves
 * the state from State_None to State_Purchase and calls the store; a success event moves it to
 * State_Query, where the server is asked about the order, after a delay each time, until it
 * confirms or the request fails. The waiting lock is held from buy until the state returns to
 * State_None. From the store's success until the server settles it, the order is also kept in the
 * saved settings, so a lost connection or a restart does not lose it. A generation counter makes
 * timers and replies of an abandoned round do nothing.
 */
#include "app/game/PayManager.h"

#include "app/base/Debug.h"
#include "app/base/EventNames.h"
#include "app/data/ConfigDataCenter.h"
#include "app/data/GameDataCenter.h"
#include "app/framework/command/Command.h"
#include "app/game/util/Notify.h"
#include "app/game/util/TimeManager.h"
#include "app/game/util/UserDefault.h"
#include "app/network/NetworkDelegate.h"
#include "config/Settings.h"
#include "engine/platform/Json.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "qz/PlatformService.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>
#include <optional>

namespace app {

namespace {

std::string platformName() { return Settings::instance().platform(); }
void lockWait() { NetworkDelegate::lock(); }
void unlockWait() { NetworkDelegate::unlock(); }
void tip(const std::string& text) { Command::showTips(text); }

// Shortest text that reads back as the same price ("1.99", "2").
std::string priceText(double price) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, price);
    return res.ec == std::errc() ? std::string(buf, res.ptr) : std::string("0");
}

// A product's price: buyprice, else usd; none when neither is a number.
std::optional<double> priceOf(const core::Value& product) {
    core::Value price = product.get("buyprice");
    if (!price.isNumber()) price = product.get("usd");
    if (!price.isNumber()) return std::nullopt;
    return price.asDouble();
}

// The player's VIP level as the record has it now.
std::int64_t currentVipLevel() {
    return GameDataCenter::instance().UserInfo->vipLevel();
}

} // namespace

PayManager& PayManager::getInstance() {
    static PayManager instance;
    return instance;
}

// Anything but the two exact phone names counts as desktop, including an empty or unknown name.
bool PayManager::isDesktop(const std::string& platform) {
    return platform != "ios" && platform != "android";
}

// For user "u7", goods "g1", time 1234.9 and row 3 the id is "u7-g1-1234-3". Two orders of the
// same user, goods and row within one second would get the same id.
std::string PayManager::makeOrderId(const std::string& userId, const std::string& goodsId, double serverTime,
                                    std::int64_t coinsId) {
    // The fraction is dropped; a clock that cannot be a time counts as 0.
    long long seconds = 0;
    // Converting a double outside the integer's range is undefined behaviour, so infinities, NaN
    // and out-of-range values are kept from the cast and leave 0 in place.
    if (std::isfinite(serverTime) && serverTime > static_cast<double>(std::numeric_limits<long long>::min()) &&
        serverTime < static_cast<double>(std::numeric_limits<long long>::max())) {
        seconds = static_cast<long long>(std::trunc(serverTime));
    }
    return userId + "-" + goodsId + "-" + std::to_string(seconds) + "-" + std::to_string(coinsId);
}

void PayManager::init() {
    // Starting from a reset drops earlier subscriptions, so calling init twice does not handle a
    // store event twice.
    reset();
    slots += Notify::subscribe(EventNames::Notify_Recharge_Success,
                               [this](const std::string& n, const core::Value& d) { onRechargeSuccess(n, d); });
    slots += Notify::subscribe(EventNames::Notify_Recharge_Failed,
                               [this](const std::string& n, const core::Value& d) { onRechargeFailed(n, d); });

    // An order the store charged in an earlier run and the server never
    // confirmed is asked for again at the next purchase.
    {
        std::string saved = UserDefault::getStringForKey(kUnconfirmedOrderKey);
        if (!saved.empty()) {
            auto parsed = engine::Json::parse(saved);
            const core::Value& v = parsed.value;
            // An order without an id could not be asked for, so it is treated like unreadable
            // text. A good one is only remembered here: the state stays State_None and no query
            // goes out until buy is called.
            if (parsed.ok && v.isRecord() && !v.getString("orderId").empty()) {
                orderId = v.getString("orderId");
                goodsId = v.getString("goodsId");
                coinsId = v.getInt("coinsId");
                unconfirmed = true;
            } else {
                Debug::logError("PayManager: the saved unconfirmed order is unreadable; dropped.");
                forgetUnconfirmed();
            }
        }
    }
}

void PayManager::reset() {
    slots.clear();
    // Counted up and not set back to zero: a timer or reply from before the reset still carries an
    // older number and must not match again. The order saved in the settings is left alone, which
    // is what lets init pick it up after this call.
    ++timerGeneration;
    timerArmed = false;
    queryOut = false;
    unconfirmed = false;
    runningState = State_None;
    coinsId = 0;
    goodsId.clear();
    orderId.clear();
    vipLevelBefore = 0;
}

void PayManager::buy(std::int64_t rowId, const std::string& productId) { buy(rowId, productId, core::Value()); }

void PayManager::buy(std::int64_t rowId, const std::string& productId, const core::Value& shown) {
    const std::string platform = platformName();
    if (isDesktop(platform)) {
        char text[128];
        std::snprintf(text, sizeof text, "Not support %s.", platform.c_str());
        tip(text);
        return;
    }
    // Covers both the wait for the store and the wait for the server. Without it a second buy
    // would overwrite orderId while the first order is still open.
    if (runningState != State_None) {
        tip("Please wait a moment.");
        return;
    }
    if (unconfirmed) {
        // The store has charged for this order already: it is settled first,
        // and a new purchase waits until it is.
        Debug::log("PayManager: asking again for the unconfirmed order %s.", orderId);
        tip("Please wait a moment.");
        lockWait();
        // The product just asked for is not bought by this call. The order fields still describe
        // the old order, and sendQuery needs State_Query to send anything. This first query goes
        // out without the usual delay.
        runningState = State_Query;
        sendQuery();
        return;
    }
    core::Value row = ConfigDataCenter::getData("user_spend", rowId);
    if (!row.isRecord()) {
        Debug::log("PayManager: no product row %d.", rowId);
        return;
    }
    // The price the screen shows is the price asked.
    const std::optional<double> shownPrice = shown.isRecord() ? priceOf(shown) : std::nullopt;
    // The search runs from the shown buyprice to the shown usd, then the row's buyprice and usd,
    // and ends at 0. A shown usd of 1.99 therefore beats a row buyprice of 4.99.
    const double price = shownPrice ? *shownPrice : priceOf(row).value_or(0.0);

    lockWait();
    // State and order fields are set before the store is called, because a success event that
    // finds any state but State_Purchase is ignored.
    runningState = State_Purchase;
    coinsId = rowId;
    goodsId = productId;
    const std::string uid = GameDataCenter::instance().LoginInfo->zruid;
    const double now = TimeManager::getServerTime();
    orderId = makeOrderId(uid, goodsId, now, coinsId);
    UserDefault::setBuyPrice(priceText(price));
    qz::PlatformService::getInstance().recharge(orderId, goodsId, price, 1);
}

void PayManager::onRechargeSuccess(const std::string&, const core::Value&) {
    if (runningState != State_Purchase) {
        // No purchase is waiting for the store: a repeated or stray answer
        // must not start a second chain of queries.
        Debug::log("PayManager: store success with no purchase under way (state %d); ignored.", runningState);
        return;
    }
    // Changing the state first also makes a repeated success event fail the test above.
    runningState = State_Query;
    // From here the store has charged: the order must not be forgotten.
    keepUnconfirmed();
    startQueryTimer();
}

void PayManager::onRechargeFailed(const std::string&, const core::Value&) {
    if (runningState != State_Purchase) {
        Debug::log("PayManager: store failure with no purchase under way (state %d); ignored.", runningState);
        return;
    }
    // The order was never saved as unconfirmed at this stage, so there is nothing to forget and
    // the next buy starts a new order.
    unlockWait();
    tip("Purchase failed.");
    runningState = State_None;
}

void PayManager::startQueryTimer() {
    // Each new timer takes a new number, which disarms the one before. If timer 4 is still waiting
    // when timer 5 is armed, 4 finds 5 in the counter on firing and returns.
    const std::uint64_t generation = ++timerGeneration;
    timerArmed = true;
    engine::Director::getInstance().getScheduler().scheduleOnce(
        [this, generation] {
            if (generation != timerGeneration)
                return;
            timerArmed = false;
            try {
                sendQuery();
            } catch (const std::exception& e) {
                Debug::logError("PayManager: order query failed: %s", e.what());
                queryOut = false;
                // An exception must not leave the waiting lock up, so the wait is ended here. The
                // unconfirmed mark set at the store's success is not cleared by this, and the next
                // buy asks again.
                goIdle();
            }
        },
        kQueryDelay);
}

// Reached from the delay timer and directly from buy. The state test drops a call that comes when
// no order is being settled.
void PayManager::sendQuery() {
    if (runningState != State_Query)
        return;
    // Taken now: the reply's changes are merged before anyone hears of it.
    vipLevelBefore = currentVipLevel();
    queryOut = true;
    // The answer comes to this query alone, whatever else is out.
    const std::uint64_t generation = timerGeneration;
    NetworkDelegate::sendMessage(
        "user.orderQuery", core::Value::record({{"orderId", orderId}, {"goodsId", goodsId}}),
        [this, generation](const ServerLink::Reply& reply) {
            if (generation != timerGeneration)
                return;
            if (reply.ok) {
                onQueryCallback(reply.name, reply.payload);
                return;
            }
            // A failed reply is repacked into the record that onRequestFailed reads, with the
            // action and reason it uses to decide the order's fate.
            onRequestFailed(NetworkDelegate::Notify_Request_Failed,
                            core::Value::record({{"action", reply.action}, {"reason", reply.reason}}));
        });
}

void PayManager::onQueryCallback(const std::string&, const core::Value& data) {
    // queryOut is cleared by the first answer, so a second answer to the same query can neither
    // credit the purchase twice nor arm another timer.
    if (runningState != State_Query || !queryOut) {
        Debug::log("PayManager: order answer with no query out; ignored.");
        return;
    }
    queryOut = false;
    const core::Value errcode = data.get("errcode");
    // Only a numeric zero confirms the order. A missing or text code fails the first test, and 0.5
    // fails the last one whatever asInt makes of it.
    if (errcode.isNumber() && errcode.asInt(-1) == 0 && errcode.asDouble(-1) == 0) {
        finishSuccess(data);
        return;
    }
    // Any other code means not confirmed yet: the state stays State_Query, the lock stays up, and
    // the same order is asked for again after kQueryDelay.
    startQueryTimer();
}

// Closes the order before telling anyone: lock, state and saved copy are cleared first, so a
// listener of the success event finds the manager idle. orderId, goodsId and coinsId are not
// cleared, because the event still carries them.
void PayManager::finishSuccess(const core::Value& reply) {
    unlockWait();
    const std::int64_t before = vipLevelBefore;
    runningState = State_None;
    forgetUnconfirmed();

    core::Value user = GameDataCenter::instance().UserInfo->getData();
    if (user.isRecord()) {
        // Only keys present in the reply are written. A reply with gold but no vipExp changes the
        // gold and leaves the experience as it was.
        for (const char* key : {"gold", "vipExp", "vipLevel", "pigBank"}) {
            core::Value v = reply.get(key);
            if (!v.isAbsent())
                user.set(key, v);
        }
        core::Value act = reply.get("actData");
        if (act.isRecord()) {
            core::Value mine = user.get("actData");
            // A player record without activity data gets an empty one first, so the timestamps
            // below have somewhere to go. Other activity keys in the reply are not merged here.
            if (!mine.isRecord()) {
                mine = core::Value::record();
                user.set("actData", mine);
            }
            for (const char* key :
                 {"firstBuyAds", "gift1LastTimestamp", "gift2LastTimestamp", "shopRebateLastTimestamp"}) {
                core::Value v = act.get(key);
                if (!v.isAbsent())
                    mine.set(key, v);
            }
        }
    }
    // vipLevel is the level from before the query, while payData holds the server's reply, so a
    // listener can tell whether this purchase raised the level.
    Notify::dispatch(EventNames::Notify_Purchase_Success,
                     core::Value::record(
                         {{"vipLevel", before},
                          {"coinsId", coinsId},
                          {"goodsId", goodsId},
                          {"payData", reply},
                          {"orderId", orderId}}));
    tip("Purchase successfully.");
}

void PayManager::onRequestFailed(const std::string&, const core::Value& data) {
    // Failures of other requests, and failures that come when no query is out, must not end the
    // wait of this order.
    if (data.getString("action") != "user.orderQuery" || runningState != State_Query || !queryOut)
        return;
    queryOut = false;
    if (data.getString("reason") == NetworkDelegate::kReasonError) {
        // The server refused the order for good (unknown, or credited
        // already): nothing is left to ask.
        Debug::log("PayManager: order %s refused by the server; settled.", orderId);
        forgetUnconfirmed();
    } else {
        // No usable answer (lost connection, unreadable reply): the order
        // stays unconfirmed and is asked for at the next purchase.
        Debug::log("PayManager: order query lost; %s kept for the next purchase.", orderId);
        keepUnconfirmed();
    }
    // Both outcomes end the wait, and the lock comes down either way. They differ only in whether
    // the next buy finds an order to settle.
    goIdle();
}

void PayManager::goIdle() {
    // Raising the number cancels a timer still waiting and any reply still on its way, so neither
    // can act on the idle manager.
    ++timerGeneration;
    timerArmed = false;
    runningState = State_None;
    unlockWait();
}

// Calling this again for the same order just writes the same record over itself. The three fields
// saved are the ones init reads back.
void PayManager::keepUnconfirmed() {
    unconfirmed = true;
    UserDefault::setStringForKey(kUnconfirmedOrderKey,
                                 engine::Json::stringify(core::Value::record(
                                     {{"orderId", orderId}, {"goodsId", goodsId}, {"coinsId", coinsId}})));
}

// Flag and saved text change together. Clearing the flag alone would bring the settled order back
// at the next init.
void PayManager::forgetUnconfirmed() {
    unconfirmed = false;
    UserDefault::setStringForKey(kUnconfirmedOrderKey, "");
}

} // namespace app
