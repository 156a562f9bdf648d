#include "app/framework/util/NodeHelpers.h"

#include "engine/asset/FileUtils.h"
#include "engine/asset/TextureCache.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include <gtest/gtest.h>

using engine::Size;

namespace apptest {
namespace {

class WidgetHelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::reset();
        engine::FileUtils::reset();
        engine::TextureCache::reset();
        engine::FileUtils::instance().addSearchPath(SLOTS_FIXTURES_DIR);
        engine::FileUtils::instance().setPopupNotify(false);
    }
    void TearDown() override {
        engine::FileUtils::reset();
        engine::TextureCache::reset();
        engine::Director::reset();
        app::SCROLL_EVENT_STATUS = 0;
    }
};

TEST_F(WidgetHelpersTest, SizeFallsBackToTheLayoutSizeOnlyForAnExactZero) {
    auto text = engine::Text::create("");
    text->setTextAreaSize({100, 30});
    text->setContentSize({0, 0});
    EXPECT_EQ(app::SIZE(text), (Size{100, 30}));
    EXPECT_EQ(app::W(text), 100);
    text->setContentSize({0, 5});
    EXPECT_EQ(app::SIZE(text), (Size{0, 5}));

    auto image = engine::ImageView::create("atlas/coin.png");
    auto picture = image->getPicture().size();
    ASSERT_GT(picture.width, 0);
    image->setContentSize({0, 0});
    EXPECT_EQ(app::SIZE(image), picture);

    // A node without a layout size.
    EXPECT_EQ(app::SIZE(engine::Node::create()), (Size{0, 0}));
    EXPECT_EQ(app::SIZE(nullptr), (Size{0, 0}));
}

TEST_F(WidgetHelpersTest, WidgetGreyingReachesTextsAndPicturesBelow) {
    auto root = engine::Widget::create();
    auto label = engine::Text::create("Collect");
    label->setColor({255, 0, 0});
    auto icon = engine::Sprite::create();
    auto holder = engine::Node::create();
    holder->addChild(icon);
    root->addChild(label);
    root->addChild(holder);

    app::SET_WIDGET_GRAY_STATE(root, true);
    EXPECT_EQ(label->getColor(), (engine::Color3{76, 76, 76}));
    EXPECT_TRUE(root->getAttribute("grayState").asBool());
    EXPECT_TRUE(icon->getAttribute("grayState").asBool());
    EXPECT_FALSE(holder->hasAttribute("grayState"));

    app::SET_WIDGET_GRAY_STATE(root, false);
    EXPECT_EQ(label->getColor(), (engine::Color3{255, 0, 0}));
    EXPECT_FALSE(icon->getAttribute("grayState").asBool());
    app::SET_WIDGET_GRAY_STATE(nullptr, true);
}

TEST_F(WidgetHelpersTest, TheSlideGuardFollowsTheScrollViewsDrag) {
    auto scene = engine::Scene::create();
    engine::Director::getInstance().runWithScene(scene);
    auto view = engine::ScrollView::create();
    view->setContentSize({200, 200});
    view->setInnerContainerSize({200, 1000});
    view->setPosition(100, 100);
    scene->addChild(view);
    app::SCROLL_HANDLER_SLIDE(view);
    app::SCROLL_HANDLER_SLIDE(engine::Node::create()); // not a scroll view: nothing

    using Phase = engine::EventDispatcher::TouchPhase;
    auto& input = engine::Director::getInstance().getEventDispatcher();
    input.dispatchTouch(Phase::Began, 1, {200, 150}, scene.get());
    EXPECT_EQ(app::SCROLL_EVENT_STATUS, 0);
    for (int i = 1; i <= 5; ++i)
        input.dispatchTouch(Phase::Moved, 1, {200, 150.0 + 10 * i}, scene.get());
    EXPECT_EQ(app::SCROLL_EVENT_STATUS, -1);
    EXPECT_TRUE(app::NODE_EVENT_SCROLL_SLIDE("ended"));
    input.dispatchTouch(Phase::Ended, 1, {200, 200}, scene.get());
    EXPECT_EQ(app::SCROLL_EVENT_STATUS, 0);
}

} // namespace
} // namespace apptest
