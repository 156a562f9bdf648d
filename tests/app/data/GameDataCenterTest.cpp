/*
 * Checks the shared data centre that owns the game's model records: how they start, how they are
 * changed in place, and what reset and destroy leave behind. The tests write through one handle
 * and read through another, because callers rely on getData returning the live record and not a
 * copy. Each test begins with a reset centre.
 */
#include "DataTestSupport.h"

using core::Value;

namespace {

class GameDataCenterTest : public datatest::DataTest {};

TEST_F(GameDataCenterTest, InitCreatesSixModelsWithTwoSeparateRewardRecords) {
    auto& c = center();
    ASSERT_TRUE(c.UserInfo && c.LoginInfo && c.HoursRewardInfo && c.MachineInfo && c.SpinInfo && c.BonusInfo);
    // The two reward records must be separate objects, or an hourly reward would overwrite the
    // fields of a bonus.
    EXPECT_NE(c.HoursRewardInfo.get(), c.BonusInfo.get());
    EXPECT_TRUE(c.MachineInfo->getData().isRecord() && c.MachineInfo->getData().empty());
    EXPECT_EQ(c.MachineInfo->cur_bet, 0);
    EXPECT_EQ(c.SpinInfo->freeSpinData.state, app::CommonDefine::FreeSpinState::Val_None);
}

TEST_F(GameDataCenterTest, RewardRecordsAreLiveAndKeepFieldsALaterReplyLacks) {
    // A handle to the live record: what is set through it shows up in every later getData call.
    Value hourly = center().HoursRewardInfo->getData();
    hourly.set("spendData", Value::record({{"coins_id", 3}}));
    hourly.set("wheelID", 4);
    // A later reply copied field by field, without spendData.
    center().HoursRewardInfo->getData().set("wheelID", 9);
    Value seen = center().HoursRewardInfo->getData();
    EXPECT_EQ(seen.getInt("wheelID"), 9);
    EXPECT_EQ(seen.get("spendData").getInt("coins_id"), 3);
    EXPECT_FALSE(center().BonusInfo->getData().has("wheelID"));
}

TEST_F(GameDataCenterTest, ResetForgetsTheAccountAndTheGameInProgress) {
    auto& c = center();
    c.LoginInfo->token = "tok-123";
    c.LoginInfo->zrsso = "sso";
    c.UserInfo->set("gold", 5000);
    c.BonusInfo->getData().set("winGold", 10);
    c.SpinInfo->freeSpinData.state = app::CommonDefine::FreeSpinState::Val_Going;
    // Keeps the old login record alive across the reset, to prove that the token is wiped from the
    // object itself and not only from the centre's view of it.
    std::shared_ptr<app::LoginInfo> held = c.LoginInfo;

    c.reset();
    EXPECT_FALSE(c.LoginInfo->hasToken());
    EXPECT_FALSE(held->hasToken()) << "a holder of the old record sees no token either";
    EXPECT_TRUE(held->zrsso.empty());
    EXPECT_TRUE(c.UserInfo->get("gold").isAbsent());
    EXPECT_TRUE(c.BonusInfo->getData().empty());
    EXPECT_EQ(c.SpinInfo->freeSpinData.state, app::CommonDefine::FreeSpinState::Val_None);
}

TEST_F(GameDataCenterTest, DestroyLeavesTheRecordsAbsent) {
    auto& c = center();
    // After destroy the data is absent, whereas after reset it is an empty record. The model
    // objects themselves remain and can still be asked.
    c.destroy();
    EXPECT_TRUE(c.BonusInfo->getData().isAbsent());
    EXPECT_TRUE(c.HoursRewardInfo->getData().isAbsent());
    EXPECT_TRUE(c.MachineInfo->getData().isAbsent());
    EXPECT_TRUE(c.SpinInfo->getData().isAbsent());
}

TEST_F(GameDataCenterTest, PlayerRecordKeepsUnnamedFieldsAndReadsTodaySign) {
    auto& user = *center().UserInfo;
    user.set("facebookId", "fb-1");
    user.set("someServerField", Value::list({1, 2}));
    EXPECT_EQ(user.getData().getString("facebookId"), "fb-1");
    EXPECT_EQ(user.get("someServerField").size(), 2u);

    struct Case { Value v; bool expected; };
    // The flag may come as a number or a boolean: absent, 0 and false mean not signed, and any of
    // the other values here, 2 included, means signed.
    for (const Case& c : {Case{Value(), false}, Case{0, false}, Case{false, false}, Case{1, true},
                          Case{2, true}, Case{true, true}}) {
        user.set("todaySign", c.v);
        EXPECT_EQ(user.todaySign(), c.expected) << c.v.toString();
    }

    EXPECT_EQ(user.exp(), 0);
    // The returned records are part of the user record, so a change made through them is visible
    // under their names without writing them back.
    user.task().set("gameQuest1CurStep", 3);
    user.actData().set("firstBuyAds", 0);
    EXPECT_EQ(user.get("task").getInt("gameQuest1CurStep"), 3);
    EXPECT_TRUE(user.get("actData").has("firstBuyAds"));
}

} // namespace
