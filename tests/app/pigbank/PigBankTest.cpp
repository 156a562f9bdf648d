// The piggy bank: the saved coins, the product it sells on each platform,
// the payout of its own confirmed break (the top bar ends at the server's
// balance) and the confirmations of anything else, left alone.

#include "app/shop/ShopFixture.h"

#include "app/framework/view/BackGroundPanel.h"
#include "app/game/ui/pigbank/control/PigBankControl.h"
#include "app/game/ui/pigbank/view/PigBankPanel.h"
#include "app/game/ui/pigbank/view/PigBankUIPanel.h"
#include "support/TipLog.h"

namespace pigbanktest {
namespace {

using app::PigBankControl;
using core::Value;

// Plays the piggy bank as a player would, on a stage whose clock the tests step by hand, with a
// fake answering for the payment side. The tests store an amount, create the module, tap its break
// button and then fail, confirm or abandon the purchase. bank() looks the module up afresh at each
// call, so a null result is how a test sees that the popup has gone. The recorded recharges and
// events are the other evidence, so they are cleared between rounds that count them.
constexpr double kFrame = 1.0 / 60;

class PigBankTest : public shoptest::ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        app::ModuleRegistry::add<PigBankControl>();
        openTopBar();
        seconds(1.5);
    }

    // The amount goes into the player record before the module is created, so the panel can show
    // it from the start. Returns null when no module came up, which the tests assert on.
    std::shared_ptr<PigBankControl> open(std::int64_t saved) {
        user().set("pigBank", saved);
        app::Command::createModule(PigBankControl::kModuleName);
        frames(1);
        return bank();
    }
    static std::shared_ptr<PigBankControl> bank() {
        return app::Command::getModuleAs<PigBankControl>(PigBankControl::kModuleName);
    }
    std::string saved() const { return textIn(bank()->getUIPanel(), "txt_save_coins"); }
    // Needs an open bank, since it dereferences bank(). The result says only that the tap landed
    // on the button, not that a purchase began.
    bool tapBreak() {
        const bool tapped = stage.tap(*bank()->getUIPanel()->getNode("btn_break_pig"));
        frames(1);
        return tapped;
    }
    // The popup frame's close button.
    bool tapClose() {
        auto frame = stage.find(app::BackGroundPanel::kName);
        auto close = frame ? engine::Stage::seekByName(frame, "closeBtn") : nullptr;
        return close && stage.tap(*close);
    }
    testsupport::TipLog tipLog;
};

TEST_F(PigBankTest, TheBreakButtonBuysThePlatformsProduct) {
    struct Case {
        const char* platform;
        std::int64_t coinsId;
        const char* product;
    } cases[] = {
        {"android", 1032, "slots.piggy.android.299"},
        {"ios", 32, "slots.piggy.299"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform);
        // Set before open(), so that the popup and its purchase both run under this case's
        // platform.
        app::Settings::instance().set("platform", c.platform);
        ASSERT_TRUE(open(0));
        EXPECT_EQ(saved(), "0");
        // Queued before the tap, so that the answer is waiting when the recharge goes out.
        fake->queueAnswer("recharge", {{"Notify_Recharge_Failed", {}}});
        ASSERT_TRUE(tapBreak()); // nothing saved: it still sells
        ASSERT_EQ(recharges().size(), 1u);
        EXPECT_EQ(recharges()[0].at(1), Value(c.product));
        EXPECT_EQ(recharges()[0].at(2), Value(2.99));
        // The coins id is the last dash-separated part of the order: one ending in "-1032" leaves
        // "1032" to compare.
        const std::string order = recharges()[0].at(0).asString();
        EXPECT_EQ(order.substr(order.rfind('-') + 1), std::to_string(c.coinsId));
        EXPECT_EQ(bank()->getCoinsId(), c.coinsId);
        frames(2);
        EXPECT_TRUE(bank()) << "a failed purchase leaves it open";
        app::Command::destroyModule(PigBankControl::kModuleName);
        // Otherwise the second platform would find two recharges where it expects one.
        fake->clearCalls();
        frames(1);
    }
    // The desktops refuse with the flow's tip and nothing else happens.
    for (const char* desktop : {"windows", "mac"}) {
        app::Settings::instance().set("platform", desktop);
        ASSERT_TRUE(open(500));
        ASSERT_TRUE(tapBreak());
        EXPECT_EQ(tipLog.tips.back(), std::string("Not support ") + desktop + ".");
        EXPECT_TRUE(recharges().empty());
        EXPECT_FALSE(app::Command::isTouchLocked());
        app::Command::destroyModule(PigBankControl::kModuleName);
        frames(1);
    }
}

TEST_F(PigBankTest, ItsConfirmedBreakPaysTheAmountShownAndEndsAtTheServersGold) {
    for (std::int64_t vip : {0, 3}) {
        SCOPED_TRACE(vip);
        user().set("vipLevel", vip);
        // 1,000 here and the 1,234 saved make the 2,234 that the confirmation carries.
        user().set("gold", 1000);
        app::Notify::dispatch(app::EventNames::Notify_UserInfo_Update);
        seconds(1.5);
        ASSERT_TRUE(open(1234));
        EXPECT_EQ(saved(), "1234") << "plain, without grouping";
        ASSERT_TRUE(tapBreak());
        const double at =
            confirm(Value::record({{"errcode", 0}, {"gold", 2234}, {"pigBank", 0}, {"vipLevel", vip}}));
        // Targets count from the confirmation, so the wait is whatever is left of them: with 1 s
        // gone, stepTo(1.5) runs 0.5 s. They have to rise from call to call.
        auto stepTo = [&](double t) { seconds(t - (clock() - at)); };
        EXPECT_EQ(saved(), "0") << "the server's new amount during the flight";
        EXPECT_TRUE(app::Command::isTouchLocked());
        EXPECT_TRUE(stage.find("jinbisouji2")) << "the shine over the break button";
        // Nothing closes or buys meanwhile.
        stepTo(1);
        // What these two taps return does not matter; the popup must stay and the recharges must
        // remain at one.
        tapClose();
        tapBreak();
        EXPECT_TRUE(bank());
        EXPECT_EQ(recharges().size(), 1u);
        // Two frames either side of 1.5 s, about 0.033 s each way, bracket the flight without
        // tying it to an exact frame.
        stepTo(1.5 - 2 * kFrame);
        EXPECT_TRUE(named(app::EventNames::Notify_Fly_Coins, at).empty());
        stepTo(1.5 + 2 * kFrame);
        const auto flies = named(app::EventNames::Notify_Fly_Coins, at);
        ASSERT_EQ(flies.size(), 1u);
        EXPECT_NEAR(flies[0].at, 1.5, 2 * kFrame);
        // The record has said 0 since the confirmation, so the payout must have kept the amount
        // from before it.
        EXPECT_EQ(flies[0].data.get("gold"), Value(1234));
        stepTo(2.5 - 2 * kFrame);
        EXPECT_TRUE(bank());
        EXPECT_TRUE(app::Command::isTouchLocked());
        stepTo(2.5 + 2 * kFrame);
        EXPECT_FALSE(bank());
        EXPECT_FALSE(app::Command::isTouchLocked());
        EXPECT_FALSE(extraCoins()) << "no extra coins, VIP or not";
        seconds(1.5);
        EXPECT_EQ(goldText(), "2,234");
        fake->clearCalls();
    }
}

TEST_F(PigBankTest, ConfirmationsOfAnythingElseLeaveItAsItIs) {
    ASSERT_TRUE(open(800));
    // One that names its product without any break of its own, and a shop
    // purchase confirmed while it is open.
    app::Notify::dispatch(
        app::EventNames::Notify_Purchase_Success,
        Value::record({{"vipLevel", 0}, {"coinsId", 1032}, {"goodsId", "slots.piggy.android.299"}}));
    pay().buy(1, "slots.coins.199");
    confirm(Value::record({{"errcode", 0}, {"gold", 3000}}));
    // Longer than the 2.5 s a payout takes, so one started wrongly would have shown itself by now.
    seconds(3);
    ASSERT_TRUE(bank());
    EXPECT_EQ(saved(), "800");
    EXPECT_FALSE(app::Command::isTouchLocked());
    EXPECT_TRUE(named(app::EventNames::Notify_Fly_Coins).empty());
    // Gone before its own confirmation (a change of scene), nothing of the
    // payout runs.
    fake->clearCalls();
    ASSERT_TRUE(tapBreak());
    ASSERT_EQ(recharges().size(), 1u);
    app::Command::destroyModule(PigBankControl::kModuleName);
    confirm(Value::record({{"errcode", 0}, {"gold", 3800}, {"pigBank", 0}}));
    seconds(3);
    EXPECT_TRUE(named(app::EventNames::Notify_Fly_Coins).empty());
    EXPECT_FALSE(app::Command::isTouchLocked());
    // The player record still takes the confirmed value, 800 down to 0, with no popup there to
    // show it.
    EXPECT_EQ(user().pigBank(), 0);
}

} // namespace
} // namespace pigbanktest
