// The purchase flow on "android" with the scriptable store and the fake game
// server behind the real server link: the order is confirmed only by the
// server, after one query or after several, a store failure ends it, a lost
// query leaves it to the next purchase, and a repeated store answer starts
// no second chain of queries.

#include "e2e/LoginE2EFixture.h"

#include "app/base/EventNames.h"
#include "app/game/PayManager.h"
#include "app/network/UserInterface.h"

namespace logine2e {
namespace {

using app::PayManager;
using core::Value;

// Drives the PayManager singleton through purchases and checks its state, the server's record and
// the announcements against each other. The fixture logs a player in and then starts the manager;
// a test scripts store or server answers, buys, and steps stage time, since queries wait for
// kQueryDelay. Answers must be queued before the step that uses them up, and settle() follows the
// timed steps so that replies have arrived before anything is checked.
constexpr const char* kProduct = "slots.coins.199"; // row 1 of the shop table

class PurchaseFlowTest : public LoginE2EFixture {
protected:
    void SetUp() override {
        LoginE2EFixture::SetUp();
        // Set before the login and pay().init(), so both run under this platform.
        app::Settings::instance().set("platform", "android");
        // A guest of this test's own device.
        app::UserInterface::login(Value::record({{"id", 0},
                                                 {"lang", "en"},
                                                 {"sso", "sso-" + std::to_string(testNumber)},
                                                 {"person", "person-" + std::to_string(testNumber)},
                                                 {"deviceType", 2},
                                                 {"deviceId", "pay-device"},
                                                 {"guest", 1}}));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(app::GameDataCenter::instance().LoginInfo->hasToken());
        // Orders are unique per player and second; each test is a player.
        app::GameDataCenter::instance().LoginInfo->zruid = "u" + std::to_string(testNumber);
        // Kept for serverGold(), which finds the player's record on the server by this token.
        token = app::GameDataCenter::instance().LoginInfo->token;
        server->clearRequests();
        // Comes after zruid is set, because order ids begin with it.
        pay().init();
        app::Notify::addListener(
            app::EventNames::Notify_Purchase_Success,
            [this](const std::string&, const Value& data) { announced.push_back(data); }, "PurchaseTest");
    }
    void TearDown() override {
        // The manager outlives the fixture, so an order left open or unconfirmed would carry over
        // into the next test; the lost-query test does end with a purchase still running.
        pay().reset();
        LoginE2EFixture::TearDown();
    }

    static PayManager& pay() { return PayManager::getInstance(); }
    std::int64_t gold() const { return app::GameDataCenter::instance().UserInfo->gold(); }
    // The balance the game server holds, so a test can check the client's gold without writing
    // down the size of the pack.
    std::int64_t serverGold() const {
        return server->withGame([this](fakeserver::FakeGame& g) { return g.playerRecord(token).getInt("gold"); });
    }
    std::size_t queries() const { return requestsOf("user.orderQuery").size(); }

    // The store answers on the next frame; the first query goes 5 s later.
    void buyAndWaitForFirstQuery() {
        // A failed ASSERT in this helper returns from the helper alone, so the tests check the
        // query count themselves afterwards.
        pay().buy(1, kProduct);
        stage.stepFrames(1);
        ASSERT_EQ(pay().getRunningState(), PayManager::State_Query);
        stage.stepSeconds(PayManager::kQueryDelay);
        ASSERT_TRUE(settle());
    }

    std::string token;
    std::vector<Value> announced;
};

TEST_F(PurchaseFlowTest, ConfirmedAfterOneQuery) {
    const std::int64_t before = gold();
    buyAndWaitForFirstQuery();
    ASSERT_EQ(queries(), 1u);
    const auto query = requestsOf("user.orderQuery")[0];
    EXPECT_EQ(query.request.getString("goodsId"), kProduct);
    EXPECT_EQ(query.request.getString("orderId"), pay().getOrderId());
    // With testNumber 3 the id is "u3-slots.coins.199-", then kNoon, then "-1". Product and time
    // are the same in each test, so the player part keeps the ids apart.
    EXPECT_EQ(pay().getOrderId(), "u" + std::to_string(testNumber) + "-slots.coins.199-" + std::to_string(kNoon) + "-1");

    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].get("coinsId"), Value(1));
    EXPECT_EQ(announced[0].get("goodsId"), Value(kProduct));
    EXPECT_EQ(announced[0].get("vipLevel"), Value(0));
    EXPECT_EQ(announced[0].get("payData").get("errcode"), Value(0));
    EXPECT_GT(gold(), before);
    EXPECT_EQ(gold(), serverGold());
    EXPECT_EQ(tips.back(), "Purchase successfully.");
    EXPECT_FALSE(lockOpen());
    EXPECT_EQ(pay().getRunningState(), PayManager::State_None);

    // Three more delays pass, time enough for further queries if the confirmation had not ended
    // the chain.
    stage.stepSeconds(3 * PayManager::kQueryDelay);
    ASSERT_TRUE(settle());
    EXPECT_EQ(queries(), 1u);
    EXPECT_EQ(announced.size(), 1u);
}

TEST_F(PurchaseFlowTest, ConfirmedAfterThreeQueries) {
    // Each scripted answer serves one query: the first and second get errcode 1, which keeps the
    // order pending, and the third reaches the fake game's own logic, which confirms it.
    server->script("user.orderQuery", fakeserver::ScriptedAnswer::reply(Value::record({{"errcode", 1}})));
    server->script("user.orderQuery", fakeserver::ScriptedAnswer::reply(Value::record({{"errcode", 1}})));
    buyAndWaitForFirstQuery();
    for (std::size_t n = 2; n <= 3; ++n) {
        // Checked before the step: at n = 2 one refusal has come back, at n = 3 two, and neither
        // may announce the purchase or stop the chain.
        EXPECT_TRUE(announced.empty());
        EXPECT_EQ(pay().getRunningState(), PayManager::State_Query);
        stage.stepSeconds(PayManager::kQueryDelay);
        ASSERT_TRUE(settle());
        ASSERT_EQ(queries(), n);
    }
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(gold(), serverGold());
    stage.stepSeconds(2 * PayManager::kQueryDelay);
    ASSERT_TRUE(settle());
    EXPECT_EQ(queries(), 3u);
}

TEST_F(PurchaseFlowTest, StoreFailureAsksTheServerNothing) {
    // Replaces the success that the fake store reports when nothing is queued, as the first test
    // relies on.
    fake->queueAnswer("recharge", {{"Notify_Recharge_Failed", {}}});
    pay().buy(1, kProduct);
    stage.stepFrames(1);
    EXPECT_EQ(tips.back(), "Purchase failed.");
    EXPECT_EQ(pay().getRunningState(), PayManager::State_None);
    stage.stepSeconds(2 * PayManager::kQueryDelay);
    ASSERT_TRUE(settle());
    EXPECT_EQ(queries(), 0u);
    EXPECT_TRUE(announced.empty());
}

TEST_F(PurchaseFlowTest, LostQueryIsAskedAgainAtTheNextPurchase) {
    const std::int64_t before = gold();
    server->script("user.orderQuery", fakeserver::ScriptedAnswer::reply(Value::record({{"errcode", 1}})));
    // Unlike errcode 1, a failed HTTP reply stops the chain: the state returns to None, but the
    // order stays unconfirmed.
    server->script("user.orderQuery", fakeserver::ScriptedAnswer::httpStatus(500));
    buyAndWaitForFirstQuery();
    stage.stepSeconds(PayManager::kQueryDelay);
    ASSERT_TRUE(settle());
    ASSERT_EQ(queries(), 2u);
    EXPECT_EQ(badNetwork, 1);
    EXPECT_FALSE(lockOpen());
    EXPECT_EQ(pay().getRunningState(), PayManager::State_None);
    EXPECT_TRUE(pay().hasUnconfirmedOrder());
    EXPECT_TRUE(announced.empty());
    const std::string order = pay().getOrderId();

    // The next purchase settles the charged order first, without the store.
    pay().buy(2, "slots.coins.499");
    ASSERT_TRUE(settle());
    // Still the one call from the first purchase, so buying again did not reach the store.
    EXPECT_EQ(fake->count("recharge"), 1u);
    ASSERT_EQ(queries(), 3u);
    EXPECT_EQ(requestsOf("user.orderQuery")[2].request.getString("orderId"), order);
    ASSERT_EQ(announced.size(), 1u);
    // The announcement carries pack 1, the one already charged, although the call asked for pack
    // 2.
    EXPECT_EQ(announced[0].get("coinsId"), Value(1));
    EXPECT_GT(gold(), before);
    EXPECT_FALSE(pay().hasUnconfirmedOrder());

    // And then purchases go to the store again.
    pay().buy(2, "slots.coins.499");
    EXPECT_EQ(fake->count("recharge"), 2u);
    // No frame has been stepped since the call, so the store has not answered yet.
    EXPECT_EQ(pay().getRunningState(), PayManager::State_Purchase);
}

TEST_F(PurchaseFlowTest, RepeatedStoreSuccessStartsOneChainAndAnnouncesOnce) {
    // Two successes come in one answer, and a third is posted by hand once the query chain is
    // already waiting.
    fake->queueAnswer("recharge", {{"Notify_Recharge_Success", {}}, {"Notify_Recharge_Success", {}}});
    pay().buy(1, kProduct);
    stage.stepFrames(1);
    qz::QzNotificationCenter::getInstance().post("Notify_Recharge_Success");
    stage.stepFrames(1);
    stage.stepSeconds(PayManager::kQueryDelay);
    ASSERT_TRUE(settle());
    // A second chain started by a later success would send its query within this time.
    stage.stepSeconds(3 * PayManager::kQueryDelay);
    ASSERT_TRUE(settle());
    EXPECT_EQ(queries(), 1u);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(std::count(tips.begin(), tips.end(), "Purchase successfully."), 1);
}

} // namespace
} // namespace logine2e
