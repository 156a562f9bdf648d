/*
 * Checks the joins between framework commands and the services behind them: showPanel with its
 * entrance animation, AudioManager with the player, and showTips with the tip queue of the top
 * layer. The animated panels are built inside a module's createView and shown from there. The
 * tests look at the state right after create, then step frames up to the end of the entrance.
 */
#include "../framework/FrameworkFixture.h"
#include "ServiceFixture.h"

#include "app/game/component/TipsNode.h"
#include "app/game/component/TopLayer.h"
#include "app/framework/view/BasePanel.h"
#include "engine/asset/FileUtils.h"

#include <gtest/gtest.h>

namespace {

class ServiceWiringTest : public apptest::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        engine::FileUtils::reset();
        engine::FileUtils::instance().addSearchPath(std::string(SLOTS_FIXTURES_DIR) + "/services/");
        engine::FileUtils::instance().addSearchPath(std::string(SLOTS_RUNTIME_RES_DIR) + "/ui/");
        player = servicestest::silentPlayer();
    }
    void TearDown() override {
        // The framework is taken down before the audio loader and the search paths, in the reverse
        // order of SetUp.
        FrameworkTest::TearDown();
        qz::AudioLoader::reset();
        engine::FileUtils::reset();
    }
    std::shared_ptr<engine::NullAudioBackend> player;
};

TEST_F(ServiceWiringTest, PopupEntranceGrowsFromPointFourWithin0Point8Seconds) {
    engine::Node::Ptr panel;
    addModule("ShopControl", {.createView = [&](app::BaseControl& c, const core::Value&) {
                                  panel = engine::Node::create();
                                  panel->setContentSize({600, 400});
                                  app::Command::showPanel(&c, panel, core::Value::record({{"isShowAni", true}}));
                              }});
    create("ShopControl");
    ASSERT_NE(panel, nullptr);
    // No frame has been stepped yet, so the small scale and zero opacity must be set by showPanel
    // itself; otherwise the panel could appear at full size first.
    EXPECT_DOUBLE_EQ(panel->getScale(), 0.4);
    EXPECT_EQ(panel->getOpacity(), 0);
    frames(30);
    // The fade is over by frame 30 while the growth runs on to frame 48, which is 0.8 s at 60
    // frames a second.
    EXPECT_EQ(panel->getOpacity(), 255);
    frames(18);
    EXPECT_DOUBLE_EQ(panel->getScale(), 1.0);
}

TEST_F(ServiceWiringTest, APanelsEntranceFadesItsLayoutIn) {
    app::BasePanel::Ptr panel;
    addModule("LevelupControl", {.createView = [&](app::BaseControl& c, const core::Value&) {
                                     panel = app::BasePanel::create<app::BasePanel>(
                                         &c, "LevelupPanel", core::Value::record({{"res", "common/TipsNode"}}));
                                     app::Command::showPanel(&c, panel, core::Value::record({{"isShowAni", true}}));
                                 }});
    create("LevelupControl");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->getResourceNode(), nullptr);
    EXPECT_DOUBLE_EQ(panel->getScale(), 0.4);
    // Unlike the bare node above, a panel with a layout stays opaque itself and its resource node
    // carries the fade.
    EXPECT_EQ(panel->getOpacity(), 255);
    EXPECT_EQ(panel->getResourceNode()->getOpacity(), 0);
    frames(48);
    EXPECT_DOUBLE_EQ(panel->getScale(), 1.0);
    EXPECT_EQ(panel->getResourceNode()->getOpacity(), 255);
}

TEST_F(ServiceWiringTest, ClickSoundAndTipsGoThroughTheServices) {
    app::AudioManager::play(888201);
    ASSERT_EQ(player->calls().size(), 1u);
    EXPECT_EQ(player->calls()[0].file, "sound/button.mp3");

    // The scene's top layer with its tip queue.
    auto main = app::Command::getCurMainLayer();
    // The child that already holds topTag is removed first, so that a lookup by this tag finds the
    // new layer.
    main->removeChildByTag(app::UITag::topTag);
    auto top = app::TopLayer::create();
    main->addChild(top, app::UITag::topTag, app::UITag::topTag);
    app::Command::showTips("Collect Success!");
    app::Command::showTips("Purchase failed.");
    ASSERT_EQ(top->getChildrenCount(), 2u);
    // The second tip waits in the queue and does not push out the first, which must still be child
    // 0.
    EXPECT_EQ(top->queuedTips(), 1u);
    auto first = std::dynamic_pointer_cast<app::TipsNode>(top->getChildren()[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_DOUBLE_EQ(first->getPositionY(), 400);
    EXPECT_EQ(first->mTextLabel->getElements().at(0).text, "Collect Success!");
}

} // namespace
