// The animation preview screen's popup: its close button belongs to the
// dialog, not to the corner of the screen.

#include "app/login/LoginFixture.h"

#include "app/framework/view/BackGroundPanel.h"
#include "app/game/ui/login/view/AnimationTestPanel.h"

namespace {

class PreviewScreenTest : public logintest::LoginFixture {};

// The corners of a node's box in world coordinates.
engine::Rect worldBox(const engine::Node& node) {
    const engine::Size s = node.getContentSize();
    const engine::Vec2 a = node.convertToWorldSpace({0, 0});
    const engine::Vec2 b = node.convertToWorldSpace({s.width, s.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

TEST_F(PreviewScreenTest, CloseButtonSitsInTheDialogsCornerAndCloses) {
    openLogin();
    frames(1);
    ASSERT_TRUE(stage.tap("btn_test"));
    frames(1);
    auto control = app::Command::getModuleAs<app::AnimationTestControl>("AnimationTestControl");
    ASSERT_TRUE(control);
    const engine::Rect dialog = worldBox(*control->getPanel()->getResourceNode());
    auto close = engine::Stage::seekByName(scene, "closeBtn");
    ASSERT_TRUE(close);
    const engine::Rect button = worldBox(*close);
    const double right = dialog.origin.x + dialog.size.width, top = dialog.origin.y + dialog.size.height;
    // Inside the dialog, in its top-right corner, clear of its title.
    EXPECT_GE(button.origin.x, dialog.origin.x + dialog.size.width / 2);
    EXPECT_LE(button.origin.x + button.size.width, right);
    EXPECT_LE(button.origin.y + button.size.height, top);
    EXPECT_LT(right - (button.origin.x + button.size.width), 40);
    EXPECT_LT(top - (button.origin.y + button.size.height), 40);
    auto title = engine::Stage::seekByName(control->getPanel()->getResourceNode(), "title");
    ASSERT_TRUE(title);
    const engine::Rect words = worldBox(*title);
    EXPECT_TRUE(words.origin.x + words.size.width < button.origin.x || words.origin.y > button.origin.y + button.size.height ||
                words.origin.y + words.size.height < button.origin.y)
        << "the button covers the title";

    ASSERT_TRUE(stage.tap(*close));
    frames(1);
    EXPECT_FALSE(app::Command::getModule("AnimationTestControl"));
}

}  // namespace
