// The rate-us popup: its stars, its OK button, and the store page it opens
// on the phones only.
#include "app/levelup/PopupFixture.h"

#include "app/game/ui/rateus/control/RateUsControl.h"
#include "app/game/ui/rateus/view/RateUsPanel.h"

namespace popuptest {
namespace {

using app::RateUsPanel;

// The tests reach the popup in two ways: by tapping its named nodes, as a player would, and by
// calling the panel's methods directly where the tap itself is not the point. Platform calls go to
// a fake that records them, so an opened page shows up as a recorded call.
class RateUsTest : public PopupFixture {
protected:
    std::shared_ptr<RateUsPanel> open() {
        app::Command::createModule("RateUsControl");
        auto control = module<app::RateUsControl>("RateUsControl");
        return control ? control->getPanel() : nullptr;
    }
    // The lit stars, as "1..k" positions.
    static std::vector<int> lit(const RateUsPanel& panel) {
        // Positions rather than a count, so a gap in the row would show.
        std::vector<int> out;
        for (int k = 1; k <= RateUsPanel::kStars; ++k)
            if (panel.isStarLit(k)) out.push_back(k);
        return out;
    }
    std::vector<std::string> opened() const {
        std::vector<std::string> urls;
        for (const auto& call : fake->callsNamed("openUrlWithBrower")) urls.push_back(call.args.at(0).asString());
        return urls;
    }
};

// Tapping star k lights 1 to k, unless k is already the last one lit; then it goes out and k - 1
// stay. So 3 gives three stars, 3 again gives two, 1 gives one and 1 again none, which also turns
// the OK button off.
TEST_F(RateUsTest, TheStarsLightUpToTheTappedOneWhichTurnsOver) {
    auto panel = open();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(lit(*panel).empty());
    EXPECT_FALSE(enabled("okBtn"));

    struct Step {
        int tap;
        std::vector<int> lit;
    };
    // From no star lit, in order.
    const std::vector<Step> steps = {
        {3, {1, 2, 3}}, {3, {1, 2}},  {1, {1}},          {1, {}},
        {5, {1, 2, 3, 4, 5}}, {2, {1, 2}}, {4, {1, 2, 3, 4}}, {2, {1, 2}},
    };
    seconds(1);
    for (const auto& step : steps) {
        SCOPED_TRACE("tap on star " + std::to_string(step.tap));
        ASSERT_TRUE(tap("starClick" + std::to_string(step.tap)));
        EXPECT_EQ(lit(*panel), step.lit);
        EXPECT_EQ(panel->getStarCount(), static_cast<int>(step.lit.size()));
        EXPECT_EQ(enabled("okBtn"), !step.lit.empty());
    }
    // A press on OK while it is disabled does nothing.
    ASSERT_TRUE(tap("starClick1"));
    // The steps left two stars lit, so the first tap on star 1 leaves one and this one leaves
    // none.
    ASSERT_TRUE(tap("starClick1"));
    // Called directly, because the handler itself must refuse when no star is lit, whatever the
    // button lets through.
    panel->onClickOkCallback(nullptr);
    EXPECT_TRUE(isOpen("RateUsControl"));
}

TEST_F(RateUsTest, OkOpensTheStoreFromFourStarsOnAPhoneAndAlwaysCloses) {
    app::Settings::instance().set("platform", "ios");
    app::Settings::instance().set("STORE_URL", "https://store.example/app/ours");
    for (int stars = 1; stars <= 5; ++stars) {
        SCOPED_TRACE(stars);
        // Forgets the calls of the round before; otherwise the round with five stars would also
        // find the page opened with four.
        fake->clearCalls();
        auto panel = open();
        ASSERT_TRUE(panel);
        panel->updateStarsView(stars);
        panel->onClickOkCallback(nullptr);
        EXPECT_FALSE(isOpen("RateUsControl"));
        if (stars >= 4) {
            EXPECT_EQ(opened(), std::vector<std::string>{"https://store.example/app/ours"});
        } else {
            EXPECT_TRUE(opened().empty());
        }
    }
}

TEST_F(RateUsTest, OnADesktopTheStoreIsNotOpenedAndALineSaysSo) {
    app::Settings::instance().set("platform", "linux");
    apptest::LogCapture log;
    auto panel = open();
    ASSERT_TRUE(panel);
    seconds(1);
    // Five stars would open the store on a phone, so the platform alone is what stops it here.
    ASSERT_TRUE(tap("starClick5"));
    ASSERT_TRUE(tap("okBtn"));
    EXPECT_FALSE(isOpen("RateUsControl"));
    EXPECT_TRUE(opened().empty());
    EXPECT_TRUE(log.contains("no store page on this platform"));
}

TEST_F(RateUsTest, TheBackgroundDoesNotCloseIt) {
    ASSERT_TRUE(open());
    seconds(1);
    stage.tap(engine::Vec2{20, 20});
    EXPECT_TRUE(isOpen("RateUsControl"));
}

TEST_F(RateUsTest, Screenshot) {
    engine::OffscreenRenderer renderer;
    ASSERT_TRUE(renderer.ok());
    addBackdrop();
    auto panel = open();
    ASSERT_TRUE(panel);
    seconds(1);
    ASSERT_TRUE(tap("starClick4"));
    screenshot(renderer, "rate_us.png");
}

} // namespace
} // namespace popuptest
