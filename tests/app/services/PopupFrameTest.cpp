/*
 * Opens BackGroundPanel popups through a module in a framework scene, taps the stage by point or
 * by node name, and checks what closes, what sounds and what gets through to the widget
 * underneath. The open helper registers PopupControl, whose createView builds and shows the frame,
 * and then creates the module and hands the frame back. A swallowed tap shows up as a recorded
 * button sound while belowClicks stays at zero.
 */
#include "../framework/FrameworkFixture.h"
#include "ServiceFixture.h"

#include "app/framework/view/BackGroundPanel.h"
#include "app/game/util/AudioManager.h"
#include "engine/asset/FileUtils.h"
#include "engine/asset/LayoutReader.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/testing/Stage.h"
#include "engine/ui/Widget.h"

#include <gtest/gtest.h>

using app::BackGroundPanel;

namespace {

class PopupFrameTest : public apptest::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        engine::FileUtils::reset();
        engine::LayoutReader::reset();
        engine::FileUtils::instance().addSearchPath(std::string(SLOTS_RUNTIME_RES_DIR) + "/ui/");
        engine::FileUtils::instance().addSearchPath(std::string(SLOTS_FIXTURES_DIR) + "/services/");
        // Comes after both search paths are set, since it clears the table caches and the next
        // read has to find the fixture table.
        player = servicestest::silentPlayer();
        // Something below the popups that must get no touch while one is open.
        below = engine::Widget::create();
        below->setTouchEnabled(true);
        below->setContentSize({1136, 640});
        // With its anchor in the corner and the full 1136 by 640 size, the widget covers the whole
        // screen, so a tap that leaks through is counted wherever it lands.
        below->setAnchorPoint({0, 0});
        below->addClickEventListener([this](const engine::Widget::Ptr&) { ++belowClicks; });
        scene->addChild(below, -1);
    }
    void TearDown() override {
        // The framework goes down first, while the audio loader and layouts that its scene was
        // built with are still in place.
        FrameworkTest::TearDown();
        qz::AudioLoader::reset();
        engine::LayoutReader::reset();
        engine::FileUtils::reset();
    }
    // A popup module whose frame is built with the options; the frame comes back.
    std::shared_ptr<BackGroundPanel> open(const core::Value& options, bool top = false) {
        std::shared_ptr<BackGroundPanel> frame;
        // The lambda holds frame, options and top by reference. That works because create runs it
        // before this method returns; creating the module again later needs a new call of open.
        addModule("PopupControl", {.createView = [&](app::BaseControl& c, const core::Value&) {
                                       frame = BackGroundPanel::create(
                                           std::static_pointer_cast<app::BaseControl>(c.shared_from_this()), options);
                                       if (top) app::Command::showTopPanel(&c, frame);
                                       else app::Command::showPanel(&c, frame);
                                   }});
        create("PopupControl");
        return frame;
    }
    int clickSounds() const { return servicestest::clickSoundsOf(*player); }

    engine::Stage stage;
    std::shared_ptr<engine::NullAudioBackend> player;
    std::shared_ptr<engine::Widget> below;
    int belowClicks = 0;
};

TEST_F(PopupFrameTest, PlainFrameDimsAndSwallowsButClosesNothing) {
    auto frame = open({});
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getName(), "BackGroundPanel");
    EXPECT_EQ(frame->getContentSize(), engine::Size(1136, 640));
    ASSERT_NE(frame->filterLayer, nullptr);
    EXPECT_EQ(frame->filterLayer->getOpacity(), 179);  // 0.7 of 255, rounded
    EXPECT_EQ(frame->closeBtn, nullptr);
    EXPECT_EQ(frame->continueTip, nullptr);
    stage.tap({100, 100});
    EXPECT_EQ(clickSounds(), 1);
    EXPECT_EQ(belowClicks, 0);
    // The module is still there: with neither a close button nor isQuickClose, a tap makes the
    // sound and nothing more.
    EXPECT_NE(app::Command::getModule("PopupControl"), nullptr);
}

TEST_F(PopupFrameTest, TransparentFrameStillTakesEveryTouch) {
    auto frame = open(core::Value::record({{"filterAlpha", 0}}));
    ASSERT_NE(frame->filterLayer, nullptr);
    // Alpha 0 changes how the layer is drawn, not whether it exists, so it must go on catching
    // touches.
    EXPECT_EQ(frame->filterLayer->getOpacity(), 0);
    stage.tap({568, 320});
    EXPECT_EQ(belowClicks, 0);
}

TEST_F(PopupFrameTest, CloseButtonSitsTwentyFromTheCornerAndClosesTheModule) {
    // A weak pointer, and a block around the shared one, because a frame still held by the test
    // could never expire after the tap.
    std::weak_ptr<BackGroundPanel> weak;
    {
        // With a cover picture: the picture is let go before the module goes.
        auto frame = open(core::Value::record({{"isShowCloseBtn", true}, {"bgSpr", "lobby/dating_beijing.png"}}));
        ASSERT_NE(frame->closeBtn, nullptr);
        weak = frame;
        const engine::Rect box = frame->closeBtn->getWorldBoundingBox();
        // The button's far corner must lie at (1116, 620), measured in world coordinates so that
        // the anchor and parent offsets are included.
        EXPECT_DOUBLE_EQ(box.maxX(), 1136 - 20);
        EXPECT_DOUBLE_EQ(box.maxY(), 640 - 20);
        EXPECT_EQ(frame->closeBtn->getNormalFace().name, "public/btn_close_n.png");
        EXPECT_EQ(frame->closeBtn->getPressedFace().name, "public/btn_close_s.png");
        EXPECT_EQ(frame->closeBtn->getDisabledFace().name, "public/btn_close_s.png");
    }
    ASSERT_TRUE(stage.tap("closeBtn"));
    EXPECT_EQ(app::Command::getModule("PopupControl"), nullptr);
    EXPECT_TRUE(weak.expired()) << "the frame went with its module";
    EXPECT_EQ(clickSounds(), 1);
}

TEST_F(PopupFrameTest, QuickCloseCallsItsFunctionOrCloses) {
    int called = 0;
    open(core::Value::record({{"isQuickClose", true}, {"callBackFun", core::Value::callback([&](const core::Value&) {
                                                           ++called;
                                                           return core::Value();
                                                       })}}));
    stage.tap({300, 300});
    EXPECT_EQ(called, 1);
    // The callback takes the place of closing, so the module survives the tap.
    EXPECT_NE(app::Command::getModule("PopupControl"), nullptr);
    // The module left open by the first half has to go before the same name is opened again
    // without a callback.
    app::Command::destroyModule("PopupControl");

    open(core::Value::record({{"isQuickClose", true}}));
    stage.tap({300, 300});
    EXPECT_EQ(app::Command::getModule("PopupControl"), nullptr);
}

TEST_F(PopupFrameTest, TheTouchLockKeepsTheSoundButStopsTheAction) {
    open(core::Value::record({{"isQuickClose", true}, {"isShowCloseBtn", true}}));
    app::Command::lockTouchEvent(1);
    // No frame is stepped after the lock, so it still holds for both taps.
    stage.tap({300, 300});
    stage.tap("closeBtn");
    // One sound for the tap on the frame and one for the tap on the button, although neither
    // closes anything.
    EXPECT_EQ(clickSounds(), 2);
    EXPECT_NE(app::Command::getModule("PopupControl"), nullptr);
}

TEST_F(PopupFrameTest, CoverPictureReplacesTheDimLayer) {
    auto frame = open(core::Value::record({{"bgSpr", "lobby/dating_beijing.png"}, {"isFilter", true}}));
    // The picture wins even though isFilter is exactly true, so code that uses filterLayer must
    // expect null.
    EXPECT_EQ(frame->filterLayer, nullptr);
    ASSERT_NE(frame->bgSpriteImage, nullptr);
    EXPECT_EQ(frame->bgSpriteImage->getFileName(), "lobby/dating_beijing.png");
    EXPECT_EQ(frame->bgSpriteImage->getWorldPosition(), engine::Vec2(568, 320));
    frame->updateBgSprite("");  // nothing
    EXPECT_EQ(frame->bgSpriteImage->getFileName(), "lobby/dating_beijing.png");
    frame->updateBgSprite("other.png");
    // Still one child: a new picture must not pile up on the old one.
    EXPECT_EQ(frame->bgNode->getChildrenCount(), 1u);

    // Only absent or exactly true counts as a filter.
    auto off = BackGroundPanel::create(nullptr, core::Value::record({{"isFilter", 1}}));
    // The number 1 is not the boolean true, so no layer is built. The frame is also made here
    // without a controller.
    EXPECT_EQ(off->filterLayer, nullptr);
}

TEST_F(PopupFrameTest, ContinueHintFadesForEver) {
    auto frame = open(core::Value::record({{"isCloseTip", true}}));
    ASSERT_NE(frame->continueTip, nullptr);
    EXPECT_EQ(frame->continueTip->getWorldPosition(), engine::Vec2(568, 60));
    frames(60);
    // Sixty frames take the opacity down to 50, the next sixty back to 255, and the third sixty
    // down again, which shows that the cycle repeats instead of ending after one round.
    EXPECT_EQ(frame->continueTip->getOpacity(), 50);
    frames(60);
    EXPECT_EQ(frame->continueTip->getOpacity(), 255);
    frames(60);
    EXPECT_EQ(frame->continueTip->getOpacity(), 50);
}

} // namespace
