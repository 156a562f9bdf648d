// The lucky wheel on a running lobby-like scene with its top bar, on a
// phone with the scriptable store and the real purchase flow: the entrance
// and its lights, the free spin to the server's sectors, the win popup and
// its payout, the gold state, the bought spin on its own confirmation only,
// the exit, and every way out leaving no timer, lock or lost spin behind.

#include "app/shop/ShopFixture.h"

#include "app/data/GameDataCenter.h"
#include "app/game/ui/luckwheel/control/WheelBonusControl.h"
#include "app/game/ui/luckwheel/view/WheelBonusPanel.h"
#include "app/game/ui/luckwheel/view/WheelPayShowLayer.h"
#include "app/game/ui/luckwheel/view/WheelToChargeShowLayer.h"
#include "app/game/ui/luckwheel/view/WheelWinShowLayer.h"
#include "support/TipLog.h"

#include <cmath>

namespace shoptest {
namespace {

using app::WheelBonusControl;
using app::WheelBonusPanel;
using app::WheelMotion;

constexpr double kFrame = 1.0 / 60;
constexpr std::int64_t kWheelProduct = 41; // the user_spend row of the bought spin

class WheelBonusTest : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        app::ModuleRegistry::add<WheelBonusControl>();
        openTopBar();
        setRecord(5, 2);
        watches.push_back(app::Notify::subscribe(app::EventNames::Notify_HoursReward,
                                                 [this](const std::string& n, const Value& data) {
                                                     seen.push_back({clock(), n, data});
                                                 }));
    }

    // The hourly reward record as the fifth reply leaves it.
    static void setRecord(Value w, Value v) {
        Value r = app::GameDataCenter::instance().HoursRewardInfo->getData();
        r.set("wheelID", w);
        r.set("vipWheelID", v);
        r.set("spendData", Value::record({{"buyprice", 1.99},
                                          {"usd", 1.99},
                                          {"coins_id", kWheelProduct},
                                          {"iap_id", "slots.wheel.199"}}));
    }

    std::shared_ptr<WheelBonusControl> open() {
        auto control = std::dynamic_pointer_cast<WheelBonusControl>(app::Command::createModule("WheelBonusControl"));
        openedAt = clock();
        return control;
    }
    static std::shared_ptr<WheelBonusControl> wheel() {
        return app::Command::getModuleAs<WheelBonusControl>("WheelBonusControl");
    }
    static std::shared_ptr<WheelBonusPanel> stage_() { return wheel() ? wheel()->getPanel() : nullptr; }
    engine::Node::Ptr at(const std::string& name) const { return stage_()->getNode(name); }
    std::size_t childrenOf(const std::string& name) const { return at(name)->getChildrenCount(); }
    bool shown(const std::string& name) const { return at(name)->isVisible(); }
    void tapNode(const std::string& name) {
        auto n = stage.find(name);
        ASSERT_TRUE(n) << name;
        stage.tap(*n);
        frames(1);
    }
    // The popups, found in the running scene.
    template <typename T> std::shared_ptr<T> popup(const char* name) const {
        return std::dynamic_pointer_cast<T>(stage.find(name));
    }

    // From opening to state 1, then the free spin to its popup.
    void enter() {
        seconds(WheelBonusPanel::kEnterTime + 0.1);
        ASSERT_EQ(stage_()->getSpinState(), WheelBonusPanel::FreeReady);
    }
    void spinToPopup() {
        tapNode("spinBtn");
        for (int i = 0; i < 60 * 15 && !popup<app::WheelWinShowLayer>("WheelWinShowLayer"); ++i)
            frames(1);
        ASSERT_TRUE(popup<app::WheelWinShowLayer>("WheelWinShowLayer"));
        frames(60); // the popup's entrance
    }
    void collect() {
        tapNode("okBtn");
        seconds(app::WheelWinShowLayer::kCloseAt + 0.1);
    }
    void toGoldState() {
        ASSERT_TRUE(open());
        enter();
        spinToPopup();
        collect();
        seconds(WheelBonusPanel::kGoldSwitchTime + 0.1);
        ASSERT_EQ(stage_()->getSpinState(), WheelBonusPanel::GoldReady);
    }
    // Buys from the offer; the store answers, the query goes out and the
    // server confirms with these sectors.
    double buy(Value w, Value v) {
        tapNode("spinBtn");
        frames(60);
        tapNode("okBtn");
        return confirm(Value::record({{"errcode", 0}, {"wheelGold", 50000}, {"wheelID", w}, {"vipWheelID", v}}));
    }
    // Where a wheel's label stands, in degrees clockwise from straight up
    // around the wheels' centre.
    double angleOf(const std::string& label, const std::string& wheelName) const {
        const auto centre = at(wheelName)->getWorldPosition();
        const auto p = at(label)->getWorldPosition() - centre;
        return std::atan2(p.x, p.y) * 180 / M_PI;
    }
    int tipsWith(const std::string& text) const {
        int n = 0;
        for (const auto& t : tips.tips)
            n += t == text;
        return n;
    }

    double openedAt = 0;
    testsupport::TipLog tips;
};

TEST_F(WheelBonusTest, TheEntranceEndsInTheFreeSpinWithItsLightsAndMusic) {
    ASSERT_TRUE(open());
    EXPECT_EQ(sounds->playedIds().back(), WheelBonusControl::kWheelMusic);
    // Coin sector i: bonus x 1 x the level factor; the locks follow the
    // multipliers (VIP 0: limit 2, so x3 to x10 are locked).
    EXPECT_EQ(textIn(stage_(), "number2"), "1,000");
    EXPECT_EQ(textIn(stage_(), "number16"), "10,000");
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown("vipBetLabel" + std::to_string(i)), i <= 2);
        EXPECT_EQ(shown("lock" + std::to_string(i)), i > 2);
    }
    // Taps during the entrance do nothing.
    seconds(5.2);
    tapNode("spinBtn");
    EXPECT_EQ(stage_()->getSpinState(), WheelBonusPanel::Idle);
    EXPECT_FALSE(stage.find("WheelToChargeShowLayer"));
    seconds(0.15);
    EXPECT_EQ(stage_()->getSpinState(), WheelBonusPanel::FreeReady);
    EXPECT_EQ(childrenOf("outerLightNode"), 36u);
    EXPECT_EQ(childrenOf("innerLightNode"), 16u);
    EXPECT_EQ(at("outerLightNode")->getChildren()[0]->getName(), "OuterLightLayer2"); // odd places: the second
    EXPECT_EQ(at("innerLightNode")->getChildren()[1]->getName(), "StarLayer1");
    for (int i = 1; i <= 4; ++i) {
        EXPECT_TRUE(shown("spotLight1_" + std::to_string(i)));
        EXPECT_FALSE(shown("spotLight2_" + std::to_string(i)));
    }
    EXPECT_TRUE(shown("arrowNode"));
    EXPECT_TRUE(shown("indicatorNode"));
    EXPECT_EQ(at("normalBg")->getOpacity(), 255);
    EXPECT_EQ(at("wheelSprite1")->getOpacity(), 255);
    EXPECT_EQ(stage_()->liveTimers(), 1); // the arrow's bob
}

TEST_F(WheelBonusTest, TheFreeSpinLandsOnTheServersSectorsAndThePopupPaysItsAmount) {
    setRecord(7, 2);
    open();
    enter();
    spinToPopup();
    // Sector 7's label and sector 2's stand straight up under the pointer.
    EXPECT_NEAR(angleOf("number7", "wheelSprite1"), 0, WheelMotion::kCoinSector / 2);
    EXPECT_NEAR(angleOf("vipBetLabel2", "wheelSprite2"), 0, WheelMotion::kVipSector / 2);
    EXPECT_EQ(childrenOf("winNode"), 2u);
    auto win = popup<app::WheelWinShowLayer>("WheelWinShowLayer");
    EXPECT_EQ(textIn(win, "expressionLabel"), "700 X 2 = ");
    EXPECT_EQ(textIn(win, "coinsLabel"), "1,400");

    // OK: the touch lock for 1.5 s, coins flying, then the top bar counts
    // to the balance and the gold state begins.
    const double ok = clock();
    tapNode("okBtn");
    EXPECT_TRUE(app::Command::isTouchLocked());
    EXPECT_FALSE(named(app::EventNames::Notify_UserInfo_Update, ok).size());
    seconds(1.4);
    EXPECT_TRUE(app::Command::isTouchLocked());
    seconds(0.2);
    EXPECT_FALSE(app::Command::isTouchLocked());
    EXPECT_EQ(named(app::EventNames::Notify_UserInfo_Update, ok).size(), 1u);
    EXPECT_FALSE(stage.find("WheelWinShowLayer"));
    EXPECT_EQ(childrenOf("winNode"), 0u);
    EXPECT_EQ(childrenOf("spotLightNode1"), 0u);
    EXPECT_EQ(sounds->playedIds().back(), WheelBonusPanel::kGoldMusic);
    EXPECT_EQ(textIn(stage_(), "number7"), "7,000");
    EXPECT_EQ(stage_()->coinsOf(7), 7000);
    seconds(2.8);
    EXPECT_EQ(stage_()->getSpinState(), WheelBonusPanel::Idle);
    seconds(0.3);
    EXPECT_EQ(stage_()->getSpinState(), WheelBonusPanel::GoldReady);
    EXPECT_TRUE(shown("closeBtn"));
    EXPECT_EQ(at("payBg")->getOpacity(), 255);
    EXPECT_EQ(at("normalBg")->getOpacity(), 0);
    EXPECT_EQ(childrenOf("outerLightNode"), 36u);
    EXPECT_EQ(at("outerLightNode")->getChildren()[0]->getName(), "OuterPayLightLayer2");
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(shown("spotLight2_" + std::to_string(i)));
}

TEST_F(WheelBonusTest, EachSpinHasItsSetOfSpotlightsAndFastStars) {
    open();
    enter();
    tapNode("spinBtn");
    EXPECT_EQ(childrenOf("spotLightNode1"), 4u);
    EXPECT_EQ(childrenOf("spotLightNode2"), 0u);
    EXPECT_EQ(at("spotLightNode1")->getChildren()[0]->getName(), "BaseAnimation");
    EXPECT_FALSE(shown("spotLight1_1"));
    EXPECT_EQ(at("innerLightNode")->getChildren()[0]->getName(), "StarSpeedLayer2");
    EXPECT_EQ(stage_()->liveTimers(), 0); // the bob stopped; the motion 0.5 s later
    seconds(0.55);
    EXPECT_EQ(stage_()->liveTimers(), 3);
}

TEST_F(WheelBonusTest, TheWinningMultiplierFollowsTheSectorNumberAgainstTheLimit) {
    struct Case {
        std::int64_t vipLevel;
        int v;
        const char* expression;
    } cases[] = {
        {0, 3, "500 X 1 = "}, // limit 2: sector 3 under the pointer, sector 1 pays
        {1, 3, "500 X 3 = "}, // limit 3
        {2, 5, "500 X 8 = "}, // limit 5: sector 5 (x8) counts by its number
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        user().set("vipLevel", c.vipLevel);
        setRecord(1, c.v);
        open();
        enter();
        spinToPopup();
        EXPECT_EQ(textIn(popup<app::WheelWinShowLayer>("WheelWinShowLayer"), "expressionLabel"), c.expression);
        app::Command::destroyModule("WheelBonusControl");
        frames(1);
    }
}

TEST_F(WheelBonusTest, TheGoldStateSellsOneSpinThatRunsOnItsOwnConfirmationOnly) {
    toGoldState();
    // The offer, its teaser and back: nothing changes on the wheel.
    tapNode("spinBtn");
    frames(60);
    EXPECT_EQ(textIn(popup<app::BasePanel>("WheelToChargeShowLayer"), "payLabel"),
              "Cost For only $1.99 for LUCKY WHEEL!");
    tapNode("cancelBtn");
    frames(60);
    EXPECT_FALSE(stage.find("WheelToChargeShowLayer"));
    auto teaser = popup<app::BasePanel>("WheelPayShowLayer");
    ASSERT_TRUE(teaser);
    EXPECT_EQ(textIn(teaser, "chargeCoinsLabel"), "666,666");
    EXPECT_EQ(textIn(teaser, "txt_need_money"), "For only $1.99");
    tapNode("okBtn");
    EXPECT_FALSE(stage.find("WheelPayShowLayer"));
    EXPECT_EQ(stage_()->getSpinState(), WheelBonusPanel::GoldReady);

    // Another screen's confirmation while the wheel waits in its gold state.
    app::Notify::dispatch(app::EventNames::Notify_Purchase_Success,
                          Value::record({{"coinsId", 1},
                                         {"goodsId", "slots.coins.199"},
                                         {"orderId", "u1-slots.coins.199-1-1"},
                                         {"payData", Value::record({{"wheelID", 3}, {"vipWheelID", 1}})}}));
    frames(1);
    EXPECT_EQ(stage_()->getSpinState(), WheelBonusPanel::GoldReady);

    // Its own: the gold wheel spins at once to the confirmation's sectors.
    buy(12, 1);
    ASSERT_EQ(recharges().size(), 1u);
    EXPECT_EQ(recharges()[0].at(1), Value("slots.wheel.199"));
    EXPECT_EQ(stage_()->getSpinState(), WheelBonusPanel::PaySpin);
    EXPECT_FALSE(shown("closeBtn"));
    EXPECT_EQ(WheelBonusControl::record().getInt("wheelGold"), 50000);
    seconds(0.1);
    EXPECT_EQ(childrenOf("spotLightNode2"), 4u);
    for (int i = 0; i < 60 * 15 && !popup<app::WheelWinShowLayer>("WheelWinShowLayer"); ++i)
        frames(1);
    EXPECT_NEAR(angleOf("number12", "wheelSprite1"), 0, WheelMotion::kCoinSector / 2);
    EXPECT_EQ(textIn(popup<app::WheelWinShowLayer>("WheelWinShowLayer"), "expressionLabel"), "25000 X 1 = ");

    // A repeated confirmation of the same order now starts nothing.
    const std::string order = pay().getOrderId();
    app::Notify::dispatch(app::EventNames::Notify_Purchase_Success,
                          Value::record({{"coinsId", kWheelProduct},
                                         {"goodsId", "slots.wheel.199"},
                                         {"orderId", order},
                                         {"payData", Value::record({{"wheelID", 3}, {"vipWheelID", 1}})}}));
    EXPECT_EQ(stage_()->getSpinState(), WheelBonusPanel::PaySpin);

    // The bought spin's popup leads into the exit and the close.
    frames(60);
    collect();
    const double exitAt = clock() - 0.1;
    seconds(WheelBonusPanel::kExitTime + 0.1);
    EXPECT_FALSE(wheel());
    const auto closes = named(app::EventNames::Notify_HoursReward, exitAt);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_TRUE(closes[0].data.getBool("hasReward"));
    EXPECT_EQ(sounds->playedIds().back(), WheelBonusControl::kLobbyMusic);
}

TEST_F(WheelBonusTest, AConfirmationWithSectorsOffTheWheelsIsRefused) {
    toGoldState();
    buy(17, 2);
    EXPECT_EQ(stage_()->getSpinState(), WheelBonusPanel::GoldReady);
    EXPECT_TRUE(log.contains("not on the wheels"));
    EXPECT_EQ(WheelBonusControl::record().getInt("wheelID"), 5); // the free spin's, untouched
}

TEST_F(WheelBonusTest, TheWheelDoesNotCloseWhileItsPaidSpinIsBeingConfirmed) {
    toGoldState();
    tapNode("spinBtn");
    frames(60);
    tapNode("okBtn");
    // The store has charged; the server has not credited the order yet, and
    // between its queries the waiting lock is off.
    frames(1);
    seconds(app::PayManager::kQueryDelay);
    auto queries = link->named("user.orderQuery");
    ASSERT_EQ(queries.size(), 1u);
    link->reply(indexOf(queries.back()), Value::record({{"errcode", 1}}));
    frames(1);
    ASSERT_TRUE(wheel()->purchasePending());
    tapNode("closeBtn");
    EXPECT_EQ(tipsWith(WheelBonusControl::kWaitTip), 1);
    seconds(WheelBonusPanel::kExitTime + 0.5);
    ASSERT_TRUE(wheel());
    EXPECT_EQ(stage_()->getSpinState(), WheelBonusPanel::GoldReady);
    // Buying again meanwhile keeps the order the wheel's own.
    tapNode("spinBtn");
    frames(60);
    tapNode("okBtn");
    EXPECT_EQ(recharges().size(), 1u);
    seconds(app::PayManager::kQueryDelay);
    queries = link->named("user.orderQuery");
    ASSERT_EQ(queries.size(), 2u);
    link->reply(indexOf(queries.back()),
                Value::record({{"errcode", 0}, {"wheelGold", 1}, {"wheelID", 4}, {"vipWheelID", 1}}));
    EXPECT_EQ(stage_()->getSpinState(), WheelBonusPanel::PaySpin);
}

TEST_F(WheelBonusTest, ClosingInTheGoldStateReachesOnCloseAfterTheExit) {
    toGoldState();
    const double tap = clock();
    tapNode("closeBtn");
    tapNode("closeBtn"); // a second tap does nothing more
    seconds(2.5);
    EXPECT_TRUE(wheel());
    EXPECT_EQ(at("payBg")->getOpacity() < 255, true); // the gold background fades
    seconds(0.2);
    EXPECT_FALSE(wheel());
    const auto closes = named(app::EventNames::Notify_HoursReward, tap);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_NEAR(closes[0].at, WheelBonusPanel::kExitTime, 2 * kFrame);
    EXPECT_EQ(sounds->playedIds().back(), WheelBonusControl::kLobbyMusic);
}

TEST_F(WheelBonusTest, DestroyedMidSpinOrMidPayoutItLeavesNoTimerAndNoLock) {
    open();
    enter();
    tapNode("spinBtn");
    seconds(2);
    auto panel = stage_();
    ASSERT_EQ(panel->liveTimers(), 3);
    const std::size_t before = engine::Director::getInstance().getScheduler().size();
    app::Command::destroyModule("WheelBonusControl");
    frames(1);
    EXPECT_EQ(panel->liveTimers(), 0);
    EXPECT_EQ(engine::Director::getInstance().getScheduler().size(), before - 3);
    // No "Notify_HoursReward" when the wheel goes with its scene; the lobby music all the same.
    EXPECT_TRUE(named(app::EventNames::Notify_HoursReward).empty());
    EXPECT_EQ(sounds->playedIds().back(), WheelBonusControl::kLobbyMusic);
    panel.reset();

    // The bob of a wheel waiting for its free spin, and the win popup's lock.
    open();
    enter();
    panel = stage_();
    EXPECT_EQ(panel->liveTimers(), 1);
    spinToPopup();
    tapNode("okBtn");
    ASSERT_TRUE(app::Command::isTouchLocked());
    app::Command::destroyModule("WheelBonusControl");
    EXPECT_FALSE(app::Command::isTouchLocked());
    EXPECT_EQ(panel->liveTimers(), 0);
}

TEST_F(WheelBonusTest, StopSectorsOffTheWheelsKeepTheWheelShut) {
    for (auto [w, v] : {std::pair{Value(0), Value(1)}, {Value(17), Value(2)}, {Value(3), Value(7)},
                        {Value(), Value(2)}}) {
        SCOPED_TRACE(w.dump() + " " + v.dump());
        setRecord(w, v);
        EXPECT_FALSE(open());
        EXPECT_FALSE(wheel());
    }
    EXPECT_TRUE(log.contains("the wheel does not open"));
}

} // namespace
} // namespace shoptest
