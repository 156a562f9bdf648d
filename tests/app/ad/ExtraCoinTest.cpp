// The VIP extra-coin popup: the badge and the amount it was opened with,
// and its one OK: coins fly, the top bar catches up at 1 s, the popup
// closes at 3 s.

#include "app/shop/ShopFixture.h"

#include "app/game/component/CoinsAnimationNode.h"

#include <set>

namespace shoptest {
namespace {

using app::ExtraCoinControl;

class ExtraCoinTest : public ShopFixture {
protected:
    void open(std::int64_t vipLevel, const Value& gold) {
        if (!panel())
            openTopBar();
        ASSERT_TRUE(app::Command::createModule("ExtraCoinControl",
                                               Value::record({{"vipLevel", vipLevel}, {"gold", gold}})));
        seconds(1);
    }
    std::shared_ptr<app::ExtraCoinPanel> popup() const {
        return extraCoins() ? extraCoins()->getPanel() : nullptr;
    }
    // Steps the time, collecting the coins that fly.
    void run(double s) {
        for (int i = stage.framesFor(s); i > 0; --i) {
            frames(1);
            for (const auto& child : scene->getChildren()) {
                if (auto coin = std::dynamic_pointer_cast<app::CoinsAnimationNode>(child))
                    coins.insert(coin);
            }
        }
    }
    std::set<std::shared_ptr<app::CoinsAnimationNode>> coins;
};

TEST_F(ExtraCoinTest, ItShowsTheLevelsBadgeAndTheAmount) {
    struct Case {
        std::int64_t vip;
        Value gold;
        const char* shown;
        const char* badge;
    } cases[] = {
        {3, 1000, "1,000", "vip/vip_3.png"},
        {2, 0, "0", "vip/vip_2.png"},
        {2, 1234.5, "1,234.5", "vip/vip_2.png"},
        {2, Value(), "0", "vip/vip_2.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        open(c.vip, c.gold);
        EXPECT_EQ(textIn(popup(), "goldLabel"), c.shown);
        EXPECT_EQ(pictureOf(popup()->getNode("vipSprite")), c.badge);
        app::Command::destroyModule("ExtraCoinControl");
        frames(1);
    }
}

TEST_F(ExtraCoinTest, OneOkFliesTheCoinsHasTheTopBarCatchUpAndCloses) {
    user().set("gold", 1000);
    open(3, 0);
    user().set("gold", 4000); // the balance the confirmation set
    const double at = clock();
    ASSERT_TRUE(stage.tap("okBtn"));
    frames(1);
    ASSERT_TRUE(stage.tap("okBtn")); // a second press does nothing more
    run(0.9);
    EXPECT_TRUE(named(app::EventNames::Notify_UserInfo_Update, at).empty());
    run(0.2);
    const auto updates = named(app::EventNames::Notify_UserInfo_Update, at);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_NEAR(updates[0].at, 1.0, 3.0 / 60);
    run(1.8);
    EXPECT_TRUE(extraCoins());
    EXPECT_EQ(goldText(), "4,000");
    run(0.2);
    EXPECT_FALSE(extraCoins());
    EXPECT_EQ(coins.size(), 12u) << "six waves of two coins";
    EXPECT_EQ(named(app::EventNames::Notify_UserInfo_Update, at).size(), 1u);
}

} // namespace
} // namespace shoptest
