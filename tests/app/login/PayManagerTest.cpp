// The purchase flow on a phone with the scriptable store (answers on later
// frames) and the server link replaced by the test, which answers the order
// queries as the link would: the reply event after the models are merged, or
// the link's failure notice.

#include "app/login/LoginFixture.h"

#include "app/base/EventNames.h"

namespace logintest {
namespace {

using app::PayManager;
using core::Value;

class PayManagerTest : public LoginFixture {
protected:
    void SetUp() override {
        LoginFixture::SetUp();
        setPlatform("android");
        loginInfo().zruid = "u1";
        app::TimeManager::syncServerTime(99.7);
        user().set("gold", 1000);
        user().set("vipLevel", 0);
        user().set("pigBank", 300);
        pay().init();
        app::Notify::addListener(
            app::EventNames::Notify_Purchase_Success,
            [this](const std::string&, const Value& data) { announced.push_back(data); }, "PayTest");
    }

    static PayManager& pay() { return PayManager::getInstance(); }
    static Value user() { return app::GameDataCenter::instance().UserInfo->getData(); }

    // The link's handling of an answer to the last query: changes merged,
    // then the reply to its sender.
    void answer(const Value& reply, const Value& mergedChanges = {}) {
        for (const auto& [k, v] : mergedChanges.entries())
            user().set(k, v);
        link->reply(lastQuery(), reply);
    }
    void failQuery(const std::string& reason) { link->failWith(lastQuery(), reason); }
    std::size_t lastQuery() const {
        for (std::size_t i = sent.size(); i-- > 0;)
            if (sent[i].action == "user.orderQuery")
                return i;
        ADD_FAILURE() << "no order query was sent";
        return 0;
    }
    std::size_t queries() const { return sentNamed("user.orderQuery").size(); }
    // Buys row 12 and lets the store answer.
    void buyAndConfirmInStore() {
        pay().buy(12, "p9");
        frames(1);
        ASSERT_EQ(pay().getRunningState(), PayManager::State_Query);
    }
    void waitForQuery() { stage.stepSeconds(PayManager::kQueryDelay); }

    std::vector<Value> announced;
};

TEST_F(PayManagerTest, DesktopsOnlyRefuse) {
    for (const char* platform : {"windows", "mac", "linux"}) {
        setPlatform(platform);
        tips.clear();
        pay().buy(12, "p9");
        EXPECT_EQ(tips, std::vector<std::string>{std::string("Not support ") + platform + "."});
        EXPECT_EQ(pay().getRunningState(), PayManager::State_None);
        EXPECT_EQ(fake->count("recharge"), 0u);
        EXPECT_EQ(locks, 0);
        EXPECT_FALSE(app::UserDefault::store().has("buyprice"));
        EXPECT_TRUE(pay().getOrderId().empty());
    }
}

TEST_F(PayManagerTest, BuyBuildsTheOrderSavesThePriceAndCallsTheStoreUnderTheLock) {
    pay().buy(12, "p9", Value("ignored"));
    EXPECT_EQ(pay().getOrderId(), "u1-p9-99-12");
    EXPECT_EQ(pay().getRunningState(), PayManager::State_Purchase);
    EXPECT_EQ(locks, 1);
    // The one key written without the prefix.
    EXPECT_EQ(app::UserDefault::store().getString("buyprice"), "8.99");
    EXPECT_FALSE(app::UserDefault::store().has(app::UserDefault::getKey("buyprice")));
    ASSERT_EQ(fake->count("recharge"), 1u);
    EXPECT_EQ(fake->callsNamed("recharge")[0].args, Value::list({"u1-p9-99-12", "p9", 8.99, 1}));

    // A second buy while the store is open does not reach the store.
    pay().buy(7, "p7");
    EXPECT_EQ(tips, std::vector<std::string>{"Please wait a moment."});
    EXPECT_EQ(fake->count("recharge"), 1u);
    EXPECT_EQ(pay().getCoinsId(), 12);
}

TEST_F(PayManagerTest, ARowWithoutBuypriceUsesItsUsdAndAMissingRowDoesNothing) {
    pay().buy(404, "nope");
    EXPECT_EQ(fake->count("recharge"), 0u);
    EXPECT_EQ(pay().getRunningState(), PayManager::State_None);
    EXPECT_EQ(locks, 0);

    pay().buy(7, "p7");
    EXPECT_EQ(app::UserDefault::getBuyPrice(), "4.99");
    ASSERT_EQ(fake->count("recharge"), 1u);
    EXPECT_EQ(fake->callsNamed("recharge")[0].args.at(2), Value(4.99));
}

// The price asked is the one the selling screen shows: its product record's
// (buyprice, else usd); anything but such a record leaves the table's.
TEST_F(PayManagerTest, TheShownProductGivesThePrice) {
    struct Case {
        Value shown;
        const char* saved;
        double asked;
    } cases[] = {
        {Value::record({{"usd", 49.99}, {"buyprice", 39.99}}), "39.99", 39.99},
        {Value::record({{"usd", 49.99}}), "49.99", 49.99},
        {Value::record({{"usd", "49.99"}}), "4.99", 4.99},
        {Value("ignored"), "4.99", 4.99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.dump());
        pay().reset();
        pay().init();
        fake->queueAnswer("recharge", {{"Notify_Recharge_Failed", {}}});
        pay().buy(7, "p7", c.shown);
        EXPECT_EQ(app::UserDefault::getBuyPrice(), c.saved);
        EXPECT_EQ(fake->callsNamed("recharge").back().args.at(2), Value(c.asked));
        frames(2);
    }
}

TEST_F(PayManagerTest, SuccessAfterOneOrThreeQueriesIsAnnouncedOnce) {
    for (int failuresFirst : {0, 2}) {
        SCOPED_TRACE(failuresFirst);
        sent.clear();
        announced.clear();
        tips.clear();
        buyAndConfirmInStore();
        EXPECT_EQ(queries(), 0u);
        EXPECT_TRUE(lockOpen()); // the lock stays up while the order is checked

        for (int i = 0; i < failuresFirst; ++i) {
            waitForQuery();
            ASSERT_EQ(queries(), static_cast<std::size_t>(i + 1));
            // Not credited yet: 1, then an answer without errcode.
            answer(i == 0 ? Value::record({{"errcode", 1}}) : Value::record());
            EXPECT_EQ(pay().getRunningState(), PayManager::State_Query);
        }
        waitForQuery();
        ASSERT_EQ(queries(), static_cast<std::size_t>(failuresFirst + 1));
        EXPECT_EQ(sent.back().fields, Value::record({{"orderId", "u1-p9-99-12"}, {"goodsId", "p9"}}));

        Value reply = Value::record({{"errcode", 0}, {"gold", 11000}, {"vipExp", 10}, {"vipLevel", 1},
                                     {"actData", Value::record({{"firstBuyAds", 1}})}});
        answer(reply);
        ASSERT_EQ(announced.size(), 1u);
        EXPECT_EQ(announced[0].get("vipLevel"), Value(0));
        EXPECT_EQ(announced[0].get("coinsId"), Value(12));
        EXPECT_EQ(announced[0].get("goodsId"), Value("p9"));
        EXPECT_TRUE(announced[0].get("payData").sameAs(reply));
        EXPECT_EQ(announced[0].get("orderId"), Value(pay().getOrderId()));
        EXPECT_EQ(tips.back(), "Purchase successfully.");
        EXPECT_EQ(pay().getRunningState(), PayManager::State_None);
        EXPECT_FALSE(lockOpen());
        EXPECT_EQ(user().get("gold"), Value(11000));
        EXPECT_EQ(user().get("vipLevel"), Value(1));
        EXPECT_EQ(user().get("pigBank"), Value(300)); // absent from the reply: kept
        EXPECT_EQ(user().get("actData").get("firstBuyAds"), Value(1));

        stage.stepSeconds(3 * PayManager::kQueryDelay);
        EXPECT_EQ(queries(), static_cast<std::size_t>(failuresFirst + 1));
        user().set("vipLevel", 0);
    }
}

TEST_F(PayManagerTest, TheVipLevelAnnouncedIsTheOneBeforeTheRepliesChangesWereMerged) {
    buyAndConfirmInStore();
    waitForQuery();
    answer(Value::record({{"errcode", 0}}), Value::record({{"vipLevel", 2}}));
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].get("vipLevel"), Value(0));
    EXPECT_EQ(user().get("vipLevel"), Value(2));
}

TEST_F(PayManagerTest, StoreFailureEndsThePurchase) {
    fake->queueAnswer("recharge", {{"Notify_Recharge_Failed", {}}});
    pay().buy(12, "p9");
    EXPECT_TRUE(lockOpen());
    frames(1);
    EXPECT_FALSE(lockOpen());
    EXPECT_EQ(tips, std::vector<std::string>{"Purchase failed."});
    EXPECT_EQ(pay().getRunningState(), PayManager::State_None);
    stage.stepSeconds(2 * PayManager::kQueryDelay);
    EXPECT_EQ(queries(), 0u);
    EXPECT_TRUE(announced.empty());
    // The next purchase goes to the store.
    pay().buy(7, "p7");
    EXPECT_EQ(fake->count("recharge"), 2u);
}

TEST_F(PayManagerTest, RepeatedOrStrayStoreSuccessStartsNoSecondChain) {
    // With no purchase under way a success is ignored.
    qz::QzNotificationCenter::getInstance().post("Notify_Recharge_Success");
    frames(1);
    stage.stepSeconds(2 * PayManager::kQueryDelay);
    EXPECT_EQ(queries(), 0u);
    EXPECT_EQ(pay().getRunningState(), PayManager::State_None);

    buyAndConfirmInStore();
    stage.stepSeconds(2);
    qz::QzNotificationCenter::getInstance().post("Notify_Recharge_Success");
    frames(1);
    // A failure for an order already paid must not end its check either.
    qz::QzNotificationCenter::getInstance().post("Notify_Recharge_Failed");
    frames(1);
    EXPECT_EQ(pay().getRunningState(), PayManager::State_Query);
    stage.stepSeconds(PayManager::kQueryDelay);
    ASSERT_EQ(queries(), 1u);
    answer(Value::record({{"errcode", 0}}));
    // A second answer for the same order announces nothing more.
    answer(Value::record({{"errcode", 0}}));
    stage.stepSeconds(2 * PayManager::kQueryDelay);
    EXPECT_EQ(queries(), 1u);
    EXPECT_EQ(announced.size(), 1u);
    EXPECT_EQ(std::count(tips.begin(), tips.end(), "Purchase successfully."), 1);
}

TEST_F(PayManagerTest, LostQueryGoesIdleAndTheOrderIsAskedForAtTheNextBuy) {
    buyAndConfirmInStore();
    waitForQuery();
    answer(Value::record({{"errcode", 1}}));
    waitForQuery();
    ASSERT_EQ(queries(), 2u);
    failQuery("connection");
    EXPECT_EQ(pay().getRunningState(), PayManager::State_None);
    EXPECT_FALSE(lockOpen());
    EXPECT_TRUE(pay().hasUnconfirmedOrder());
    EXPECT_FALSE(saved(PayManager::kUnconfirmedOrderKey).empty());
    stage.stepSeconds(2 * PayManager::kQueryDelay);
    EXPECT_EQ(queries(), 2u); // nothing polls on its own

    // The next purchase asks for the charged order first, at once.
    tips.clear();
    pay().buy(7, "p7");
    EXPECT_EQ(fake->count("recharge"), 1u);
    ASSERT_EQ(queries(), 3u);
    EXPECT_EQ(sent.back().fields, Value::record({{"orderId", "u1-p9-99-12"}, {"goodsId", "p9"}}));
    EXPECT_EQ(tips, std::vector<std::string>{"Please wait a moment."});
    EXPECT_TRUE(lockOpen());
    answer(Value::record({{"errcode", 0}, {"gold", 9000}}));
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].get("coinsId"), Value(12));
    EXPECT_FALSE(pay().hasUnconfirmedOrder());
    EXPECT_TRUE(saved(PayManager::kUnconfirmedOrderKey).empty());

    // Then purchases work as before.
    pay().buy(7, "p7");
    EXPECT_EQ(fake->count("recharge"), 2u);
    EXPECT_EQ(pay().getRunningState(), PayManager::State_Purchase);
}

TEST_F(PayManagerTest, AnOrderChargedInAnEarlierRunIsKeptAcrossARestart) {
    buyAndConfirmInStore();
    waitForQuery();
    failQuery("connection");
    ASSERT_TRUE(pay().hasUnconfirmedOrder());

    pay().reset();
    pay().init();
    EXPECT_TRUE(pay().hasUnconfirmedOrder());
    EXPECT_EQ(pay().getOrderId(), "u1-p9-99-12");
    pay().buy(7, "p7");
    ASSERT_EQ(queries(), 2u);
    EXPECT_EQ(sent.back().fields.get("orderId"), Value("u1-p9-99-12"));

    // An unreadable saved order is dropped, not trusted.
    pay().reset();
    app::UserDefault::setStringForKey(PayManager::kUnconfirmedOrderKey, "{not json");
    pay().init();
    EXPECT_FALSE(pay().hasUnconfirmedOrder());
}

TEST_F(PayManagerTest, AnOrderTheServerRefusesIsSettled) {
    buyAndConfirmInStore();
    waitForQuery();
    failQuery("error");
    EXPECT_EQ(pay().getRunningState(), PayManager::State_None);
    EXPECT_FALSE(pay().hasUnconfirmedOrder());
    EXPECT_FALSE(lockOpen());
    // A failure of another action is not the query's.
    app::Notify::dispatch("Notify_Request_Failed", Value::record({{"action", "user.spinStart"}, {"reason", "connection"}}));
    pay().buy(7, "p7");
    EXPECT_EQ(fake->count("recharge"), 2u);
}

TEST_F(PayManagerTest, OrderIdDropsTheFractionOfTheClock) {
    EXPECT_EQ(PayManager::makeOrderId("u1", "p9", 99.7, 12), "u1-p9-99-12");
    EXPECT_EQ(PayManager::makeOrderId("", "p", 0, 0), "-p-0-0");
    EXPECT_EQ(PayManager::makeOrderId("u", "p", 1798718400.999, 3), "u-p-1798718400-3");
}

} // namespace
} // namespace logintest
