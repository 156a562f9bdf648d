// The video reward popup: the amount from the player's level, one claim at
// a time, the sequence after the server's reply, and the ways a failed
// claim leaves the popup (coins per dollar 1000 at level 1, 999 at level 2
// in the test's level table).

#include "app/shop/ShopFixture.h"

#include "app/data/parser/UserParser.h"
#include "app/game/component/CoinsAnimationNode.h"
#include "app/game/ui/unityads/control/UnityAdsControl.h"
#include "app/game/ui/unityads/view/UnityAdsPanel.h"

#include <set>

namespace unityadstest {
namespace {

using app::UnityAdsControl;
using core::Value;

constexpr double kFrame = 1.0 / 60;

class UnityAdsTest : public shoptest::ShopFixture {
protected:
    std::vector<std::string> searchPaths() const override {
        return {std::string(SLOTS_FIXTURES_DIR) + "/unityads/", std::string(SLOTS_FIXTURES_DIR) + "/shop/"};
    }
    void SetUp() override {
        ShopFixture::SetUp();
        app::ModuleRegistry::add<UnityAdsControl>();
        watches.push_back(app::Notify::subscribe(app::EventNames::Notify_UnityAds_Reward,
                                                 [this](const std::string& n, const Value& data) {
                                                     seen.push_back({clock(), n, data});
                                                 }));
        openTopBar();
        seconds(1.5);
    }

    std::shared_ptr<UnityAdsControl> open() {
        app::Command::createModule(UnityAdsControl::kModuleName);
        seconds(1); // the entrance
        return popup();
    }
    static std::shared_ptr<UnityAdsControl> popup() {
        return app::Command::getModuleAs<UnityAdsControl>(UnityAdsControl::kModuleName);
    }
    std::string amount() const { return textIn(popup()->getPanel(), "goldLabel"); }
    bool tapOk() { return stage.tap(*popup()->getPanel()->getNode("okBtn")); }
    std::vector<const testsupport::RecordingLink::Sent*> claims() const {
        return link->named(UnityAdsControl::kAction);
    }
    // The server's reply to claim `i`, its changes merged as the link does.
    void pay(std::size_t i, std::int64_t gold) {
        app::UserParser::updateChange(
            UnityAdsControl::kReply,
            Value::record({{"updates", Value::record({{"user", Value::record({
                                                                   {"gold", gold},
                                                                   {"unityAdsStep", 3},
                                                               })}})}}));
        link->reply(indexOf(claims().at(i)));
        app::Notify::dispatch(UnityAdsControl::kReply, Value::record());
    }
    // Steps the time, counting the coins that fly.
    void run(double s) {
        for (int i = stage.framesFor(s); i > 0; --i) {
            frames(1);
            for (const auto& child : scene->getChildren())
                if (auto coin = std::dynamic_pointer_cast<app::CoinsAnimationNode>(child))
                    coins.insert(coin);
        }
    }
    std::set<std::shared_ptr<app::CoinsAnimationNode>> coins;
};

TEST_F(UnityAdsTest, TheAmountIsFivePercentOfTheLevelsCoinsRoundedDown) {
    struct Case {
        std::int64_t level;
        const char* shown;
    } cases[] = {{1, "50"},
                 {2, "49"}, // 999 x 0.05 = 49.95
                 {7, "461,168,601,842,738,790"}, // the largest coins1 a row can hold
                 {99, "0"}}; // no row
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        user().set("level", c.level);
        ASSERT_TRUE(open());
        EXPECT_EQ(amount(), c.shown);
        // The level when it opened counts.
        user().set("level", 1);
        seconds(0.5);
        EXPECT_EQ(amount(), c.shown);
        app::Command::destroyModule(UnityAdsControl::kModuleName);
        frames(1);
    }
    EXPECT_EQ(app::UnityAdsPanel::rewardAt(1), 50);
}

TEST_F(UnityAdsTest, OneClaimFliesTheCoinsRedrawsTheVideoSlotAndClosesAt2s) {
    ASSERT_TRUE(open());
    // A second popup is not made while one is open.
    EXPECT_FALSE(app::Command::createModule(UnityAdsControl::kModuleName));
    ASSERT_TRUE(tapOk());
    ASSERT_TRUE(tapOk());
    frames(2);
    ASSERT_TRUE(tapOk());
    ASSERT_EQ(claims().size(), 1u);
    EXPECT_TRUE(claims()[0]->fields.isAbsent() || claims()[0]->fields.empty());
    EXPECT_TRUE(testsupport::waitingLockOpen());

    sounds->clear();
    const double at = clock();
    pay(0, 1050);
    EXPECT_FALSE(testsupport::waitingLockOpen());
    ASSERT_EQ(named(app::EventNames::Notify_UnityAds_Reward, at).size(), 1u) << "at once";
    EXPECT_EQ(sounds->effectIds(), std::vector<std::int64_t>{888206});
    EXPECT_EQ(goldText(), "1,000") << "the top bar waits for the popup";
    run(2 - 2 * kFrame);
    EXPECT_TRUE(popup());
    EXPECT_TRUE(named(app::EventNames::Notify_UserInfo_Update, at).empty());
    EXPECT_EQ(coins.size(), 12u) << "six waves of two";
    run(3 * kFrame);
    EXPECT_FALSE(popup());
    const auto updates = named(app::EventNames::Notify_UserInfo_Update, at);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_NEAR(updates[0].at, 2.0, 2 * kFrame);
    run(1.2);
    EXPECT_EQ(goldText(), "1,050");
    // A late second reply event pays nothing (the popup is gone).
    app::Notify::dispatch(UnityAdsControl::kReply, Value::record());
    EXPECT_EQ(named(app::EventNames::Notify_UnityAds_Reward, at).size(), 1u);
}

TEST_F(UnityAdsTest, AFailedClaimNeverLeavesThePopupWithNothingThatCloses) {
    // Refused by the server: asking again gets the same answer, so the
    // popup goes (the link shows the server's tip).
    ASSERT_TRUE(open());
    ASSERT_TRUE(tapOk());
    link->failWith(indexOf(claims().at(0)), app::NetworkDelegate::kReasonError);
    frames(1);
    EXPECT_FALSE(popup());
    EXPECT_FALSE(testsupport::waitingLockOpen());
    EXPECT_TRUE(named(app::EventNames::Notify_UnityAds_Reward).empty());

    // Lost or unusable: OK works again, and the next answer pays.
    for (const char* reason :
         {app::NetworkDelegate::kReasonConnection, app::NetworkDelegate::kReasonRefused}) {
        SCOPED_TRACE(reason);
        link->sent.clear();
        ASSERT_TRUE(open());
        ASSERT_TRUE(tapOk());
        link->failWith(indexOf(claims().at(0)), reason);
        frames(1);
        ASSERT_TRUE(popup());
        EXPECT_EQ(popup()->getState(), UnityAdsControl::State::Shown);
        ASSERT_TRUE(tapOk());
        ASSERT_EQ(claims().size(), 2u);
        pay(1, 1050);
        run(2.1);
        EXPECT_FALSE(popup());
    }
    EXPECT_EQ(named(app::EventNames::Notify_UnityAds_Reward).size(), 2u);
}

} // namespace
} // namespace unityadstest
