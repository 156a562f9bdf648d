// The fake server's game rules, driven directly with request records.
#include "SpinCheck.h"
#include "tools/fake_server/FakeGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using core::Value;
using fakeserver::ErrorCode;
using fakeserver::FakeGame;
using fakeserver::GameReply;

namespace {

// The value leaves 43200 on division by 86400, so twelve hours lie on either side: tests can add a
// few hours without changing the day, and adding 86400 lands on the next noon.
constexpr std::int64_t kNoon = 1798718400;  // a UTC noon

// A fresh FakeGame and its first guest login are set up for each test. Requests go through
// game.handle with the time passed in as now, so nothing here waits: a test moves the clock by
// adding to now. The token member is what call(), player() and patch() act for, and a test that
// logs the same device in again has to store the new one.
class FakeGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(game.load(spincheck::shippedConfigDir(), error)) << error;
        token = login("device-1").payload.getString("token");
        ASSERT_FALSE(token.empty());
    }

    GameReply login(const std::string& device) {
        return game.handle("user.login", "",
                           Value::record({{"id", 0}, {"lang", "en"}, {"sso", ""}, {"person", ""}, {"deviceType", 3},
                                          {"deviceId", device}, {"guest", 1}}),
                           now);
    }
    // Acts for the logged-in player at the current now. Tests use game.handle directly where they
    // need another token or none.
    GameReply call(const std::string& action, Value req = Value::record()) {
        return game.handle(action, token, req, now);
    }
    Value player() { return game.playerRecord(token); }
    void patch(Value fields) { ASSERT_TRUE(game.patchPlayer(token, fields)); }
    static std::int64_t errCode(const GameReply& r) { return r.payload.getInt("errCode"); }
    // A reply has two halves: payload answers the request and changes carries the player fields
    // that moved. This reads the user part of the latter; a refused spin has no changes at all.
    static Value changed(const GameReply& r) { return r.changes.get("updates").get("user"); }

    FakeGame game;
    std::int64_t now = kNoon;
    std::string token;
};

}  // namespace

TEST_F(FakeGameTest, LoginGivesATokenAndAStartingPlayer) {
    Value user = player();
    EXPECT_EQ(user.getInt("gold"), 50000);
    EXPECT_EQ(user.getInt("level"), 1);
    EXPECT_EQ(user.getInt("starStep"), 1);
    EXPECT_EQ(user.getInt("todaySign"), 0);
    EXPECT_LE(user.getInt("hourRewardNextTime"), now);
    for (const char* key : {"gameQuest1", "gameQuest2", "dailyQuest1", "dailyQuest2", "dailyQuest3", "dailyExpireTime"}) {
        EXPECT_TRUE(user.get("task").has(key)) << key;
    }
    EXPECT_EQ(user.get("actData").getInt("firstBuyAds"), 0);

    // The same device logs in to the same account with a new token; the old
    // token is refused from then on, as is a missing one.
    GameReply again = login("device-1");
    EXPECT_EQ(again.payload.get("userData").get("user").getInt("userId"), user.getInt("userId"));
    std::string old = token;
    token = again.payload.getString("token");
    EXPECT_NE(token, old);
    EXPECT_EQ(errCode(game.handle("user.userSpend", old, Value::record(), now)), int(ErrorCode::NotLoggedIn));
    EXPECT_EQ(errCode(game.handle("user.userSpend", "", Value::record(), now)), int(ErrorCode::NotLoggedIn));
    EXPECT_EQ(call("user.userSpend").respName, "user.userSpendResp");

    // A social login needs its account id; a desktop test login without one
    // is a new test player each time.
    GameReply social = game.handle("user.login", "", Value::record({{"guest", 0}, {"facebookId", ""}}), now);
    EXPECT_EQ(errCode(social), int(ErrorCode::BadRequest));
    GameReply desktop = game.handle("user.login", "", Value::record({{"guest", 0}, {"facebookId", "4242"}}), now);
    EXPECT_EQ(desktop.payload.get("userData").get("user").getString("facebookId"), "4242");
    // With guest at 0 and no facebookId, the repeated deviceId does not tie the two logins
    // together, unlike a guest's.
    const Value noId = Value::record({{"guest", 0}, {"deviceType", 3}, {"deviceId", "1111"}});
    GameReply first = game.handle("user.login", "", noId, now);
    GameReply second = game.handle("user.login", "", noId, now);
    ASSERT_EQ(first.respName, "user.loginResp");
    ASSERT_EQ(second.respName, "user.loginResp");
    EXPECT_NE(first.payload.get("userData").get("user").getInt("userId"),
              second.payload.get("userData").get("user").getInt("userId"));
}

TEST_F(FakeGameTest, RegistrationRefusesATakenNameAndChecksThePassword) {
    GameReply reg = game.handle("user.register", "", Value::record({{"name", "ann"}, {"passwd", "123456"}}), now);
    EXPECT_EQ(reg.respName, "user.registerResp");
    EXPECT_EQ(reg.payload.get("userData").get("user").getString("name"), "ann");
    // A taken name is answered under the response name user.nameExist, and errData holds the
    // details as JSON text, not as a nested record.
    GameReply clash = game.handle("user.register", "", Value::record({{"name", "ann"}, {"passwd", "x"}}), now);
    EXPECT_EQ(clash.respName, "user.nameExist");
    EXPECT_EQ(clash.payload.getString("errData"), R"({"name":"ann"})");
    EXPECT_EQ(errCode(game.handle("user.login", "", Value::record({{"name", "ann"}, {"passwd", "12345"}}), now)),
              int(ErrorCode::WrongPassword));
    EXPECT_EQ(game.handle("user.login", "", Value::record({{"name", "ann"}, {"passwd", "123456"}}), now).respName,
              "user.loginResp");
}

TEST_F(FakeGameTest, AGuestBindsASocialAccountOnlyWhenItIsFree) {
    game.handle("user.login", "", Value::record({{"guest", 0}, {"facebookId", "taken"}}), now);
    const std::int64_t guestId = player().getInt("userId");
    GameReply refused = call("user.guestBindFaceBook", Value::record({{"facebookId", "taken"}}));
    // Binding reports its outcome in errorcode, 1 for refused and 0 for bound, a different field
    // from the one that errCode() reads.
    EXPECT_EQ(refused.payload.getInt("errorcode"), 1);
    GameReply bound = call("user.guestBindFaceBook", Value::record({{"facebookId", "fb-7"}, {"guestUserId", "g"}}));
    EXPECT_EQ(bound.payload.getInt("errorcode"), 0);
    EXPECT_FALSE(bound.payload.getString("token").empty());
    EXPECT_EQ(changed(bound).getInt("guest"), 0);
    // The social login now reaches the bound account.
    GameReply social = game.handle("user.login", "", Value::record({{"guest", 0}, {"facebookId", "fb-7"}}), now);
    EXPECT_EQ(social.payload.get("userData").get("user").getInt("userId"), guestId);
}

// Forty spins are checked against two sources: the win against lineWins() worked out from the
// returned matrix, and the balance against the debit and credit. The stakes cost at most 40 x 60 =
// 2400 of the 50000 starting gold, so no spin is refused for lack of it.
TEST_F(FakeGameTest, ASpinDebitsTheBetCreditsTheWinAndMatchesTheTables) {
    GameReply entry = call("user.machineData", Value::record({{"machineID", 1}}));
    ASSERT_EQ(entry.respName, "user.machineDataResp");
    EXPECT_EQ(entry.payload.get("curMatrixList").size(), 15u);
    EXPECT_FALSE(entry.payload.has("totalBet"));

    const std::int64_t bet = 3 * 20;  // the highest bet per line at level 1, 20 lines
    const spincheck::Reference reference(game.tables(), 1);
    for (int n = 0; n < 40; ++n) {
        std::int64_t before = player().getInt("gold");
        GameReply spin = call("user.spinStart", Value::record({{"machineID", 1}, {"totalPet", bet}}));
        ASSERT_EQ(spin.respName, "user.spinStartResp");
        ASSERT_FALSE(spin.isError()) << spin.payload.dump();
        Value wild = spin.payload.get("wildBuildList");
        auto lines = reference.lineWins(spin.payload.get("curMatrixList"), bet, wild);
        std::int64_t sum = 0;
        for (const auto& [id, win] : lines) {
            sum += win;
        }
        EXPECT_EQ(spin.payload.getInt("winGold"), sum);
        // A reply with totalFreeTimes is a free spin: its wins are credited but the stake of 60 is
        // not taken.
        bool free = spin.payload.has("totalFreeTimes");
        // A level-up adds its reward to the same balance, so the plain sum is checked only when
        // the level did not change.
        if (!changed(spin).has("level")) {
            EXPECT_EQ(player().getInt("gold"), before - (free ? 0 : bet) + sum);
        }
        EXPECT_EQ(changed(spin).getInt("gold"), player().getInt("gold"));
    }
    // The next entry restores the last bet and shows the last matrix.
    GameReply back = call("user.machineData", Value::record({{"machineID", 1}}));
    EXPECT_EQ(back.payload.getInt("totalBet"), bet);
}

TEST_F(FakeGameTest, RefusedSpinsChangeNothing) {
    // 100 gold covers the 5 x 20 case, so that one is refused for the bet. The 3 x 20 x 2 case
    // costs 120 and still has to report BetOutOfRange, which fixes the order: the bet is checked
    // before the balance.
    patch(Value::record({{"gold", 100}}));
    struct Case {
        int machine;
        std::int64_t totalPet;
        ErrorCode code;
    };
    const Case cases[] = {
        {1, 61, ErrorCode::BetOutOfRange},      // not a bet of the table
        {1, 5 * 20, ErrorCode::BetOutOfRange},  // above the level's highest bet
        {1, 0, ErrorCode::BetOutOfRange},
        {1, 3 * 20 * 2, ErrorCode::BetOutOfRange},
        {6, 25, ErrorCode::MachineLocked},      // unlocks at level 20
        {9, 20, ErrorCode::UnknownMachine},
    };
    for (const Case& c : cases) {
        GameReply r = call("user.spinStart", Value::record({{"machineID", c.machine}, {"totalPet", c.totalPet}}));
        EXPECT_EQ(r.respName, "user.spinStartResp");
        EXPECT_EQ(errCode(r), int(c.code)) << c.machine << " " << c.totalPet;
        EXPECT_TRUE(r.payload.get("errInfo").has("desc"));
        EXPECT_TRUE(r.changes.isAbsent());
    }
    patch(Value::record({{"gold", 59}}));
    EXPECT_EQ(errCode(call("user.spinStart", Value::record({{"machineID", 1}, {"totalPet", 60}}))),
              int(ErrorCode::NotEnoughGold));
    EXPECT_EQ(player().getInt("gold"), 59);
    EXPECT_EQ(player().getInt("exp"), 0);
}

TEST_F(FakeGameTest, ExperienceRaisesTheLevelAndPaysItsReward) {
    std::int64_t level2 = game.tables().row("user_level", 2).getInt("exp");
    // From one point below level 2, the 6 points that a bet of 60 brings carry the player over.
    // Experience is not reset by the new level: it ends at level2 + 5.
    patch(Value::record({{"exp", level2 - 1}}));
    std::int64_t before = player().getInt("gold");
    GameReply spin = call("user.spinStart", Value::record({{"machineID", 1}, {"totalPet", 60}}));
    EXPECT_EQ(changed(spin).getInt("level"), 2);
    EXPECT_EQ(changed(spin).getInt("exp"), level2 - 1 + 6);
    // The balance takes three steps: the stake goes out, the win comes in and goldlv of the level
    // reached, not the one left, is added.
    EXPECT_EQ(player().getInt("gold"), before - 60 + spin.payload.getInt("winGold") +
                                           game.tables().row("user_level", 2).getInt("goldlv"));
}

TEST_F(FakeGameTest, TheHourlyRewardStepsToTheWheelOnTime) {
    std::int64_t coins1 = game.tables().row("user_level", 1).getInt("coins1");
    // Steps 1 to 4 pay fifths of coins1: with 1000 these are 200, 400, 600 and 800. The fifth
    // collection is the wheel, after which the step goes back to 1.
    for (int step = 1; step <= 4; ++step) {
        GameReply r = call("user.hoursReward");
        ASSERT_FALSE(r.isError()) << step;
        EXPECT_EQ(r.payload.getInt("rewardGold"), coins1 * step / 5);
        EXPECT_EQ(changed(r).getInt("hourRewardStep"), step + 1);
        EXPECT_EQ(changed(r).getInt("hourRewardNextTime"), now + 3600);
        EXPECT_EQ(errCode(call("user.hoursReward")), int(ErrorCode::NotYet));
        // Exactly 3600 seconds later the next reward is due, so a time equal to hourRewardNextTime
        // already counts.
        now += 3600;
    }
    GameReply wheel = call("user.hoursReward");
    std::int64_t sector = wheel.payload.getInt("wheelID");
    std::int64_t vip = wheel.payload.getInt("vipWheelID");
    EXPECT_GE(sector, 1);
    EXPECT_LE(sector, 16);
    EXPECT_LE(game.tables().row("dict_vip_wheel_bonus", vip).getInt("bonus"), 2);  // VIP 0 unlocks up to x2
    EXPECT_EQ(wheel.payload.getInt("rewardGold"), game.tables().row("dict_wheel_bonus", sector).getInt("bonus") *
                                                      game.tables().row("dict_vip_wheel_bonus", vip).getInt("bonus"));
    EXPECT_EQ(wheel.payload.get("spendData").getInt("coins_id"), 41);
    EXPECT_EQ(changed(wheel).getInt("hourRewardStep"), 1);
}

TEST_F(FakeGameTest, TheDailySignInPaysOncePerDayAndCountsTheStreak) {
    // signStep counts today before the sign-in as after it, so the calendar
    // the login shows and the stamp after the reply mark the same day.
    std::int64_t base = game.tables().row("user_level", 1).getInt("daily_bonus");
    EXPECT_EQ(player().getInt("signStep"), 1);
    GameReply first = call("user.userSign");
    EXPECT_EQ(first.payload.getInt("rewardGold"), base);
    EXPECT_EQ(changed(first).getInt("todaySign"), 1);
    EXPECT_EQ(changed(first).getInt("signStep"), 1);
    EXPECT_EQ(errCode(call("user.userSign")), int(ErrorCode::AlreadyDone));
    now += 86400;
    EXPECT_EQ(player().getInt("todaySign"), 1);  // the day rolls over with the next request
    GameReply next = login("device-1");
    token = next.payload.getString("token");
    EXPECT_EQ(next.payload.get("userData").get("user").getInt("todaySign"), 0);
    EXPECT_EQ(next.payload.get("userData").get("user").getInt("signStep"), 2);
    // The second day in a row pays twice the base, and the count moved to 2 at the login, not at
    // the sign-in.
    GameReply second = call("user.userSign");
    EXPECT_EQ(second.payload.getInt("rewardGold"), base * 2);
    EXPECT_EQ(changed(second).getInt("signStep"), 2);
    // Two days on, one day without a sign-in lies between, so the streak of 2 falls back to 1 as
    // soon as a request rolls the day over.
    now += 2 * 86400;  // a missed day starts the week again
    EXPECT_EQ(call("user.taskDaily").respName, "user.taskDailyResp");
    EXPECT_EQ(player().getInt("signStep"), 1);
    EXPECT_EQ(changed(call("user.userSign")).getInt("signStep"), 1);

    // Day 8 pays as day 1 again; day 14 as day 7.
    for (const auto& [count, multiplier] : {std::pair<int, int>{8, 1}, {14, 10}}) {
        now += 86400;
        call("user.taskDaily");  // the new day's count is worked out first
        // Patched after the rollover, since the first request of a new day would replace the
        // count.
        patch(Value::record({{"signStep", count}}));
        GameReply r = call("user.userSign");
        EXPECT_EQ(r.payload.getInt("rewardGold"), base * multiplier) << count;
        EXPECT_EQ(changed(r).getInt("signStep"), count);
    }
}

TEST_F(FakeGameTest, VideoRewardsComeFiveADayAtIntervals) {
    std::int64_t reward = game.tables().row("user_level", 1).getInt("coins1") / 20;
    for (int i = 1; i <= 5; ++i) {
        GameReply r = call("user.unityAdsReward");
        ASSERT_FALSE(r.isError()) << i;
        EXPECT_EQ(r.payload.getInt("rewardGold"), reward);
        EXPECT_EQ(changed(r).getInt("unityAdsStep"), i + 1);
        // An immediate retry is too early after the first four videos; after the fifth the day's
        // limit is reported instead, so NothingToCollect takes precedence over NotYet.
        EXPECT_EQ(errCode(call("user.unityAdsReward")), int(i < 5 ? ErrorCode::NotYet : ErrorCode::NothingToCollect));
        now += 300;
    }
    // The step names the next video to collect, so 6 means that the five are used up; a day later
    // collecting works again.
    EXPECT_EQ(player().getInt("unityAdsStep"), 6);
    EXPECT_EQ(errCode(call("user.unityAdsReward")), int(ErrorCode::NothingToCollect));
    now += 86400;
    EXPECT_FALSE(call("user.unityAdsReward").isError());
}

TEST_F(FakeGameTest, OrdersAreCreditedOnceAndByProduct) {
    Value shop = call("user.userSpend", Value::record({{"type", 1}, {"platform", 2}})).payload.get("userSpendList");
    ASSERT_GE(shop.size(), 6u);
    EXPECT_GT(shop.at(0).getInt("sort"), shop.at(1).getInt("sort"));
    bool sale = false;
    for (const Value& p : shop.items()) {
        sale = sale || (p.getInt("type") == 1 && p.has("start") && p.has("end"));
    }
    EXPECT_TRUE(sale);

    std::int64_t gold = player().getInt("gold");
    // The order id ends in the product's coins_id, 3 here, and goodsId has to belong to that same
    // product. Below, the ending 3 with slots.coins.199 and an id without these parts are both
    // refused as UnknownProduct.
    Value order = Value::record({{"orderId", "uid7-slots.coins.999-1798718400-3"}, {"goodsId", "slots.coins.999"}});
    GameReply paid = call("user.orderQuery", order);
    ASSERT_EQ(paid.payload.getInt("errcode"), 0) << paid.payload.dump();
    EXPECT_EQ(paid.payload.getInt("gold"), gold + 10 * 1000 * 12 / 10);  // $10 x 1000 coins x (1 + 0.2)
    EXPECT_EQ(paid.payload.getInt("vipExp"), 999);                        // the list price in cents
    EXPECT_EQ(paid.payload.getInt("vipLevel"), 2);
    EXPECT_EQ(player().getInt("gold"), paid.payload.getInt("gold"));
    // The answer carries the credit; no envelope changes count it twice.
    EXPECT_TRUE(paid.changes.isAbsent());
    // Sending the same order again must not pay twice: it is refused as OrderCredited and the
    // balance stays where the first credit left it.
    GameReply twice = call("user.orderQuery", order);
    EXPECT_EQ(errCode(twice), int(ErrorCode::OrderCredited));
    EXPECT_EQ(player().getInt("gold"), paid.payload.getInt("gold"));

    EXPECT_EQ(errCode(call("user.orderQuery", Value::record({{"orderId", "u-x-1-3"}, {"goodsId", "slots.coins.199"}}))),
              int(ErrorCode::UnknownProduct));
    EXPECT_EQ(errCode(call("user.orderQuery", Value::record({{"orderId", "garbage"}, {"goodsId", "slots.coins.999"}}))),
              int(ErrorCode::UnknownProduct));

    // Offers mark their purchase; the piggy bank pays out and empties.
    GameReply welcome = call("user.orderQuery", Value::record({{"orderId", "u-w-1-11"}, {"goodsId", "slots.welcome.099"}}));
    EXPECT_EQ(welcome.payload.get("actData").getInt("firstBuyAds"), 1);
    patch(Value::record({{"pigBank", 777}}));
    std::int64_t beforePig = player().getInt("gold");
    GameReply pig = call("user.orderQuery", Value::record({{"orderId", "u-p-1-32"}, {"goodsId", "slots.piggy.299"}}));
    EXPECT_EQ(pig.payload.getInt("gold"), beforePig + 777);
    EXPECT_EQ(pig.payload.getInt("pigBank"), 0);
    GameReply wheel = call("user.orderQuery", Value::record({{"orderId", "u-q-1-41"}, {"goodsId", "slots.wheel.199"}}));
    EXPECT_GT(wheel.payload.getInt("wheelGold"), 0);
    EXPECT_TRUE(wheel.payload.has("wheelID"));
    EXPECT_TRUE(wheel.payload.has("vipWheelID"));
}

// Every product of the sample table can be bought: its order is credited
// as the client shows it (the level's coins per whole dollar with the
// bonus, and a VIP buyer's extra coins), by store product or list-price
// product, and only the bonus-less products (piggy bank, wheel) pay
// otherwise.
TEST_F(FakeGameTest, EveryProductOfTheTableIsCredited) {
    const std::int64_t coins1 = game.tables().row("user_level", 1).getInt("coins1");
    const Value rows = game.tables().rows("user_spend");
    ASSERT_GE(rows.size(), 10u);
    std::int64_t n = 0;
    for (const Value& row : rows.items()) {
        SCOPED_TRACE(row.getInt("coins_id"));
        for (const std::string& goods : {row.getString("iap_id"), row.getString("oiap_id")}) {
            if (goods.empty()) continue;
            // Reset before each order, because the previous one raised vipExp and may have emptied
            // pigBank. VIP level 2 makes the extra coins part of the sum, and 300 is the gain
            // expected of a type 8 product.
            patch(Value::record({{"vipLevel", 2}, {"vipExp", 500}, {"pigBank", 300}}));
            const std::int64_t before = player().getInt("gold");
            // The running number n keeps the order ids different, as a repeated id would be
            // refused; the coins_id at the end picks the row.
            const std::string order = "u-" + goods + "-" + std::to_string(++n) + "-" + std::to_string(row.getInt("coins_id"));
            GameReply r = call("user.orderQuery", Value::record({{"orderId", order}, {"goodsId", goods}}));
            ASSERT_EQ(r.payload.getInt("errcode", -1), 0) << r.payload.dump();
            const std::int64_t gained = r.payload.getInt("gold") - before;
            const std::int64_t type = row.getInt("type");
            if (type == 8) {
                EXPECT_EQ(gained, 300);
            } else if (type == 9) {
                EXPECT_EQ(gained, r.payload.getInt("wheelGold"));
            } else {
                // Percentages are rounded to whole numbers before the integer arithmetic: a free
                // of 0.2 gives a rate of 120. llround is needed because 0.29 * 100, for example,
                // is slightly below 29 in floating point and a plain cast would give 28.
                const std::int64_t rate = 100 + std::llround(row.getDouble("free") * 100);
                // Adding 99 before the division rounds cents up to whole dollars: 9.99 gives 999,
                // then 1098 / 100 = 10, while an even 5.00 gives 599 / 100 = 5.
                const std::int64_t dollars = (std::llround(row.getDouble("usd") * 100) + 99) / 100;
                // The VIP extra is the row's coins times two percentages, the rate and slver,
                // hence the division by 10000. For 1000 coins, a rate of 120 and a slver of 0.1 it
                // is 1000 x 120 x 10 / 10000 = 120.
                const std::int64_t extra = row.getInt("coins") * rate * std::llround(row.getDouble("slver") * 100) / 10000;
                EXPECT_EQ(gained, dollars * coins1 * rate / 100 + extra);
            }
            EXPECT_EQ(r.payload.getInt("vipExp"), 500 + std::llround(row.getDouble("usd") * 100));
        }
    }
    // 19.99 is 1999 VIP points, and $19.99 with a bonus of 0.3 pays 20 x 1000 x 1.3.
    patch(Value::record({{"vipLevel", 0}, {"vipExp", 0}}));
    const std::int64_t before = player().getInt("gold");
    GameReply r = call("user.orderQuery", Value::record({{"orderId", "u-x-9-4"}, {"goodsId", "slots.coins.1999"}}));
    EXPECT_EQ(r.payload.getInt("vipExp"), 1999);
    EXPECT_EQ(r.payload.getInt("gold") - before, 26000);
}

TEST_F(FakeGameTest, QuestsProgressPayStarsAndRenew) {
    Value task = player().get("task");
    // The quests start in chosen states: 101 and 202 stand at their targets and can be collected,
    // 203 is short of its own, and 201 has a target of 1000000 so that its counter keeps following
    // the wins. The expiry lies an hour ahead and is reached by the clock step further down.
    patch(Value::record({{"task", Value::record({
                                      {"gameQuest1", 101}, {"gameQuest1CurStep", 5000}, {"gameQuest1NeedNum", 5000},
                                      {"gameQuest1MId", 1}, {"gameQuest2", 103}, {"gameQuest2CurStep", 0},
                                      {"gameQuest2NeedNum", 100}, {"gameQuest2MId", 2}, {"dailyQuest1", 201},
                                      {"dailyQuest1CurStep", 0}, {"dailyQuest1NeedNum", 1000000}, {"dailyQuest1State", 0},
                                      {"dailyQuest2", 202}, {"dailyQuest2CurStep", 4000}, {"dailyQuest2NeedNum", 4000},
                                      {"dailyQuest2State", 0}, {"dailyQuest3", 203}, {"dailyQuest3CurStep", 0},
                                      {"dailyQuest3NeedNum", 30}, {"dailyQuest3State", 0},
                                      {"dailyExpireTime", now + 3600}})}}));
    // Spins move the daily coin quest by their wins.
    std::int64_t won = 0;
    for (int n = 0; n < 30; ++n) {
        won += call("user.spinStart", Value::record({{"machineID", 1}, {"totalPet", 60}})).payload.getInt("winGold");
    }
    EXPECT_EQ(player().get("task").getInt("dailyQuest1CurStep"), won);

    // The level is read again because the thirty spins may have raised it, and coins1 depends on
    // it.
    std::int64_t coins1 = game.tables().row("user_level", player().getInt("level")).getInt("coins1");
    GameReply daily = call("user.taskReward", Value::record({{"taskId", 202}}));
    ASSERT_FALSE(daily.isError()) << daily.payload.dump();
    EXPECT_EQ(daily.payload.getInt("rewardGold"), coins1 * game.tables().row("user_task", 202).getInt("task_bonus"));
    // A collected daily quest stays in place with its state set to 1, and a second request for it
    // gets nothing; a game quest is replaced by a new one at once, with its counter at 0.
    EXPECT_EQ(daily.changes.get("updates").get("task").getInt("dailyQuest2State"), 1);
    EXPECT_EQ(changed(daily).getInt("starNum"), game.tables().row("user_task", 202).getInt("star_level"));
    EXPECT_EQ(errCode(call("user.taskReward", Value::record({{"taskId", 202}}))), int(ErrorCode::NothingToCollect));
    EXPECT_EQ(errCode(call("user.taskReward", Value::record({{"taskId", 203}}))), int(ErrorCode::NothingToCollect));

    GameReply game1 = call("user.taskReward", Value::record({{"taskId", 101}}));
    Value renewed = game1.changes.get("updates").get("task");
    EXPECT_NE(renewed.getInt("gameQuest1"), 101);
    EXPECT_EQ(renewed.getInt("gameQuest1CurStep"), 0);
    EXPECT_TRUE(renewed.has("gameQuest1MId"));

    // Daily quests renew only once they have expired.
    GameReply current = call("user.taskDaily");
    EXPECT_EQ(current.payload.getInt("dailyQuest2"), 202);
    EXPECT_TRUE(current.changes.isAbsent());
    now += 3600;
    GameReply fresh = call("user.taskDaily");
    // The new expiry is the next UTC midnight: whole days so far plus one, times 86400.
    EXPECT_EQ(fresh.payload.getInt("dailyExpireTime"), (now / 86400 + 1) * 86400);
    EXPECT_EQ(fresh.payload.getInt("dailyQuest1State"), 0);
    EXPECT_TRUE(fresh.changes.get("updates").get("task").has("dailyQuest3"));
}

TEST_F(FakeGameTest, CoinQuestsCountInStepsOfTheLevelFactor) {
    // At level 35 a coin quest reads "win a total of need x 3 coins": every
    // 3 coins won make one step, the rest carried to the next spin.
    patch(Value::record({{"level", 35},
                         {"task", Value::record({{"dailyQuest1", 201},
                                                 {"dailyQuest1CurStep", 0},
                                                 {"dailyQuest1NeedNum", 1000000},
                                                 {"dailyQuest1State", 0},
                                                 {"dailyExpireTime", now + 3600}})}}));
    std::int64_t won = 0;
    for (int n = 0; n < 40; ++n) {
        GameReply spin = call("user.spinStart", Value::record({{"machineID", 1}, {"totalPet", 60}}));
        ASSERT_FALSE(spin.isError()) << spin.payload.dump();
        won += spin.payload.getInt("winGold");
        // The total is divided, not the single wins: wins of 4 and 5 make 9 / 3 = 3 steps, where 1
        // + 1 would lose the remainders.
        EXPECT_EQ(player().get("task").getInt("dailyQuest1CurStep"), won / 3);
    }
    // Without a win the comparisons above would hold as 0 = 0, so the run must contain one.
    EXPECT_GT(won, 0);
}

TEST_F(FakeGameTest, StarChestsOpenInTurnAndStartOver) {
    patch(Value::record({{"starNum", 4}, {"starStep", 1}}));
    // The request names the step to move to, one above the current starStep, and that chest needs
    // five stars: 4 are too few. Asking for step 3 from step 1 is a BadRequest even with enough
    // stars for the next chest.
    EXPECT_EQ(errCode(call("user.taskStarReward", Value::record({{"starStep", 2}}))), int(ErrorCode::NothingToCollect));
    patch(Value::record({{"starNum", 5}}));
    EXPECT_EQ(errCode(call("user.taskStarReward", Value::record({{"starStep", 3}}))), int(ErrorCode::BadRequest));
    GameReply first = call("user.taskStarReward", Value::record({{"starStep", 2}}));
    EXPECT_EQ(first.payload.getInt("rewardGold"), 5000);
    EXPECT_EQ(changed(first).getInt("starStep"), 2);
    // Opening a chest leaves starNum alone, so stars add up over the round. The last chest, from
    // step 4 to 5, sets starStep back to 1 and starNum to 0.
    EXPECT_FALSE(changed(first).has("starNum"));
    patch(Value::record({{"starNum", 50}, {"starStep", 4}}));
    GameReply last = call("user.taskStarReward", Value::record({{"starStep", 5}}));
    EXPECT_EQ(changed(last).getInt("starStep"), 1);
    EXPECT_EQ(changed(last).getInt("starNum"), 0);
}

TEST_F(FakeGameTest, GiftsAreCollectedOnceAndSentOncePerDay) {
    // A new account finds two gifts in its list, and later the friend's inbox counts them too: 2 +
    // 1 = 3, with the one sent at index 2.
    Value gifts = call("user.giftList", Value::record({{"length", 5}})).payload.get("userGiftList");
    ASSERT_EQ(gifts.size(), 2u);
    std::int64_t gold = player().getInt("gold");
    GameReply got = call("user.giftCollet", Value::record({{"ids", Value::list({gifts.at(0).get("id")})}}));
    EXPECT_TRUE(got.payload.getBool("ok"));
    EXPECT_EQ(player().getInt("gold"), gold + game.tables().row("dict_gift", gifts.at(0).get("giftId")).getInt("coins"));
    EXPECT_FALSE(call("user.giftCollet", Value::record({{"ids", Value::list({gifts.at(0).get("id")})}}))
                     .payload.getBool("ok"));

    std::string friendToken =
        game.handle("user.login", "", Value::record({{"guest", 0}, {"facebookId", "friend-1"}}), now)
            .payload.getString("token");
    // friend-1 has an account and stranger has none; the unknown id does not make the send fail.
    Value send = Value::record({{"sendName", "Me"}, {"sendIcon", "a.png"}, {"recvGiftId", 1},
                                {"recvFaceBookId", "friend-1,stranger"}});
    EXPECT_TRUE(call("user.sendGift", send).payload.getBool("ok"));
    EXPECT_FALSE(call("user.sendGift", send).payload.getBool("ok"));  // already sent today
    Value inbox = game.handle("user.giftList", friendToken, Value::record({{"length", 5}}), now)
                      .payload.get("userGiftList");
    ASSERT_EQ(inbox.size(), 3u);
    EXPECT_EQ(inbox.at(2).getString("sendname"), "Me");
    Value sent = call("user.getListByFriends", Value::record({{"facebookIds", "friend-1,nobody"}}))
                     .payload.get("sendList");
    ASSERT_EQ(sent.size(), 1u);
    // The whole record is compared, so an additional field would fail here as well as a wrong
    // time.
    EXPECT_EQ(sent.at(0), Value::record({{"facebookId", "friend-1"}, {"lastSendTime", now}}));
}
