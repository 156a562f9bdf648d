// The VIP screen: both pages filled from the player's level and points
// against a VIP table of the test's own (level 4 stands at 0 points, as a
// table mistake would have it), the bar within its ends, and the window's
// way out.

#include "app/lobby/TopBarFixture.h"

#include "app/game/ui/vip/control/VipControl.h"
#include "app/game/ui/vip/view/VipLevelCellLayer.h"
#include "app/game/ui/vip/view/VipPanel.h"
#include "app/game/ui/vip/view/VipStatusCellLayer.h"
#include "engine/scene/Sprite.h"

namespace viptest {
namespace {

using app::VipControl;
using core::Value;

class VipScreenTest : public topbartest::TopBarFixture {
protected:
    std::vector<std::string> searchPaths() const override {
        return {std::string(SLOTS_FIXTURES_DIR) + "/vip/"};
    }
    void SetUp() override {
        TopBarFixture::SetUp();
        app::ModuleRegistry::add<VipControl>();
    }

    std::shared_ptr<app::VipPanel> open(std::int64_t level, std::int64_t points) {
        user().set("vipLevel", level);
        user().set("vipExp", points);
        app::Command::createModule(VipControl::kModuleName);
        frames(1);
        auto control = app::Command::getModuleAs<VipControl>(VipControl::kModuleName);
        return control ? control->getPanel() : nullptr;
    }
    template <typename T>
    static std::shared_ptr<T> page(const std::shared_ptr<app::VipPanel>& panel, std::size_t i) {
        auto pages = panel->getPageView()->getPages();
        if (i >= pages.size())
            return nullptr;
        for (const auto& child : pages[i]->getChildren())
            if (auto content = std::dynamic_pointer_cast<T>(child))
                return content;
        return nullptr;
    }
    static std::string picture(const std::shared_ptr<app::BasePanel>& panel, const std::string& name) {
        auto sprite = std::dynamic_pointer_cast<engine::Sprite>(panel->getNode(name));
        return sprite ? sprite->getFileName() : "<no sprite>";
    }
    static std::string shown(const std::shared_ptr<app::BasePanel>& panel, const std::string& prefix) {
        std::string out;
        for (int i = 1; i <= 5; ++i)
            out += panel->getNode(prefix + std::to_string(i))->isVisible() ? '1' : '0';
        return out;
    }
    static std::string text(const std::shared_ptr<app::BasePanel>& panel, const std::string& name) {
        return panel->getNode(name)->describeText().value_or("<no text>");
    }
};

TEST_F(VipScreenTest, BothPagesShowTheLevelAndThePointsTowardsTheNext) {
    struct Case {
        std::int64_t level, points;
        const char* marks;
        const char* pointsText;
        const char* missing;
        double percent;
        const char* nextBadge;
        const char* frames;
    } cases[] = {
        {0, 0, "00000", "0/100", "100", 0, "vip/vip_vip_1.png", "00000"},
        {2, 500, "11000", "500/1000", "500", 50, "vip/vip_vip_3.png", "01000"},
        // The highest level: no row after it.
        {5, 12345, "11111", "12345/12345", "0", 100, "vip/vip_vip_5.png", "00001"},
        // Points beyond the next level's fill the bar and leave none missing.
        {1, 700, "10000", "700/500", "0", 100, "vip/vip_vip_2.png", "10000"},
        // A next level at 0 points counts as reached, without a division.
        {3, 40, "11100", "40/0", "0", 100, "vip/vip_vip_4.png", "00100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("VIP " + std::to_string(c.level) + " with " + std::to_string(c.points));
        auto panel = open(c.level, c.points);
        ASSERT_TRUE(panel);
        auto status = page<app::VipStatusCellLayer>(panel, 0);
        auto levels = page<app::VipLevelCellLayer>(panel, 1);
        ASSERT_TRUE(status && levels);
        const std::string level = std::to_string(c.level);
        EXPECT_EQ(picture(status, "vipSprite"), "vip/vip_" + level + ".png");
        EXPECT_EQ(shown(status, "vip_high"), c.marks);
        EXPECT_EQ(text(status, "vipPointsLabel"), c.pointsText);
        EXPECT_EQ(text(status, "nextVipPointsLabel"), c.missing);
        EXPECT_DOUBLE_EQ(status->getBar()->getPercentage(), c.percent);
        EXPECT_EQ(picture(status, "currentStatusSprite"), "vip/vip_vip_" + level + ".png");
        EXPECT_EQ(picture(status, "nextStatusSprite"), c.nextBadge);
        EXPECT_EQ(shown(levels, "vip_frame"), c.frames);
        app::Command::destroyModule(VipControl::kModuleName);
        frames(1);
    }
}

TEST_F(VipScreenTest, ItOpensAtFullSizeOnTheStatusPageAndOnlyItsCloseButtonClosesIt) {
    auto panel = open(2, 250);
    ASSERT_TRUE(panel);
    EXPECT_DOUBLE_EQ(panel->getScale(), 1.0) << "no entrance";
    EXPECT_EQ(panel->getPageView()->getPageCount(), 2u);
    EXPECT_EQ(panel->getPageView()->getCurrentPageIndex(), 0);
    // A change of the player's data while it is open does not show.
    user().set("vipExp", 400);
    seconds(1);
    EXPECT_EQ(text(page<app::VipStatusCellLayer>(panel, 0), "vipPointsLabel"), "250/1000");
    // A swipe turns to the level table.
    const engine::Vec2 centre = engine::Stage::worldCentre(*panel->getPageView());
    stage.drag(centre, {centre.x - 300, centre.y});
    seconds(0.5);
    EXPECT_EQ(panel->getPageView()->getCurrentPageIndex(), 1);
    // A tap beside the window does nothing.
    stage.tap(engine::Vec2{20, 20});
    EXPECT_TRUE(app::Command::getModule(VipControl::kModuleName));
    ASSERT_TRUE(stage.tap(*panel->getNode("closeBtn")));
    EXPECT_FALSE(app::Command::getModule(VipControl::kModuleName));
}

} // namespace
} // namespace viptest
