/*
 * Checks how a tip given to TipsNode::present appears, rises and goes, and how MarkupRichText
 * splits a marked-up line into elements. The scene tests share one path: run a scene, add a layer
 * to it, present a text, then read the tip back as that layer's child. Movement is checked by
 * stepping a set number of frames and reading the position. The last test draws the scene off
 * screen and looks for the text's colour in the pixels.
 */
#include "ServiceFixture.h"

#include "app/framework/view/MarkupRichText.h"
#include "app/game/component/TipsNode.h"
#include "app/game/component/TopLayer.h"
#include "engine/asset/FileUtils.h"
#include "engine/asset/LayoutReader.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/ui/Text.h"

#include "engine/render/OffscreenRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using app::MarkupRichText;
using app::TipsNode;
using app::TopLayer;
using servicestest::ServiceTest;

namespace {

class TipsTest : public ServiceTest {
protected:
    // The search paths are added after the resets, so they go to the instances the tests will use.
    // The tip's layout and pictures are found through these paths.
    void SetUp() override {
        ServiceTest::SetUp();
        engine::FileUtils::reset();
        engine::LayoutReader::reset();
        engine::SpriteFrameCache::reset();
        engine::FileUtils::instance().addSearchPath(std::string(SLOTS_RUNTIME_RES_DIR) + "/ui/");
        engine::FileUtils::instance().addSearchPath(std::string(SLOTS_FIXTURES_DIR) + "/");
    }
    void TearDown() override {
        // Clears the shared instances before the base is torn down, so paths, layouts and frames
        // do not carry over into the next test.
        engine::SpriteFrameCache::reset();
        engine::LayoutReader::reset();
        engine::FileUtils::reset();
        ServiceTest::TearDown();
    }
};

TEST_F(TipsTest, ShowTipsQueuesATipThatRisesFrom400To550) {
    auto scene = runScene();
    auto top = TopLayer::create();
    scene->addChild(top, 505, 505);
    TipsNode::present(top, "Purchase failed.");
    ASSERT_EQ(top->getChildrenCount(), 1u);
    auto tip = std::dynamic_pointer_cast<TipsNode>(top->getChildren()[0]);
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_DOUBLE_EQ(tip->getPositionY(), 400);
    EXPECT_EQ(tip->mTextBgSpr->getFileName(), "public/tips_bg.png");
    // Shows that the layout can be found, so the 600 by 56 below can be put down to it.
    EXPECT_NE(engine::LayoutReader::instance().loadFile(TipsNode::kLayout), nullptr);
    EXPECT_EQ(tip->mTextBgSpr->getContentSize(), engine::Size(600, 56)) << "sized by its layout";
    EXPECT_EQ(tip->mTextLabel->getPosition(), engine::Vec2(0, 3));
    const auto& elements = tip->mTextLabel->getElements();
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0].type, engine::RichElement::Type::Text);
    EXPECT_EQ(elements[0].tag, 1);
    EXPECT_EQ(elements[0].text, "Purchase failed.");
    EXPECT_EQ(elements[0].color, engine::Color3(252, 255, 0));
    EXPECT_DOUBLE_EQ(elements[0].fontSize, 24);
    // At 60 frames a second this is 1.5 s, enough for the whole rise of 150, from 400 to 550.
    frames(90);
    EXPECT_NEAR(tip->getPositionY(), 550, 1e-9);
    // Another 0.2 s covers the end of the tip, which then leaves its parent. The local pointer
    // keeps the node alive for the check.
    frames(12);
    EXPECT_EQ(tip->getParent(), nullptr);
}

TEST_F(TipsTest, ServerTextIsShownAsItIs) {
    auto scene = runScene();
    auto top = TopLayer::create();
    scene->addChild(top, 505, 505);
    // The text holds the same separators, img= and format= pieces that MarkupRichText::setString
    // splits on. One element equal to the whole string shows that present does not treat it as
    // markup.
    const std::string text = "未知错误：bad|img=coin_01.png|format=size:90|images";
    TipsNode::present(top, text);
    auto tip = std::dynamic_pointer_cast<TipsNode>(top->getChildren()[0]);
    ASSERT_EQ(tip->mTextLabel->getElements().size(), 1u);
    EXPECT_EQ(tip->mTextLabel->getElements()[0].text, text);
}

TEST_F(TipsTest, ATopPanelCoversTheTips) {
    auto scene = runScene();
    auto top = TopLayer::create();
    scene->addChild(top, 505, 505);
    TipsNode::present(top, "Collect Success!");
    auto panel = engine::Node::create();
    // With one tip in the layer the count is 1, so the panel gets order 2 and has to come last in
    // the draw order, above the tip.
    top->addChild(panel, static_cast<int>(top->getChildrenCount()) + 1);
    auto order = top->childrenInDrawOrder();
    EXPECT_EQ(order.back(), panel.get());
}

TEST_F(TipsTest, WithoutAQueueTheTipStillShows) {
    auto scene = runScene();
    // A plain Layer has no tip queue, so present has to add the tip and show it directly.
    auto plain = engine::Layer::create();
    scene->addChild(plain, 505, 505);
    TipsNode::present(plain, "Not support linux.");
    ASSERT_EQ(plain->getChildrenCount(), 1u);
    EXPECT_TRUE(plain->getChildren()[0]->isVisible());
    // A null parent has to be accepted quietly; the test passes if the call returns.
    TipsNode::present(nullptr, "nowhere");
}

TEST_F(TipsTest, MarkupLineAppendsAndKeepsItsDefaults) {
    // The frames are loaded before the markup is read, because img=coin_01.png is looked up by
    // name.
    ASSERT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile("atlas/coins3.plist"));
    auto rich = MarkupRichText::create();
    // Six pieces give four elements: the format piece only styles what follows, and the picture
    // that is not found is dropped.
    rich->setString("Win|format=size:30:color:ff0000|100|img=coin_01.png|img=nothing.png|coins");
    // The format piece changes the text after it but not the defaults, so the colour here is still
    // white.
    EXPECT_EQ(rich->mDefaultFontColor, engine::Color3(255, 255, 255));
    EXPECT_TRUE(rich->mDefaultFontSize.has_value());
    EXPECT_EQ(rich->mDefaultOutLineSize, 1.0);
    EXPECT_FALSE(rich->mDefaultOutLineColor.has_value());
    const auto& e = rich->getElements();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].text, "Win");
    // Tags are the pieces' positions counted from 1, and pieces without an element still use up a
    // number. So "100" is 3, the coin 4 and "coins" 6.
    EXPECT_EQ(e[1].tag, 3);
    auto label = std::dynamic_pointer_cast<engine::Text>(e[1].node);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "100");
    EXPECT_EQ(label->getTextColor(), engine::Color3(255, 0, 0));
    EXPECT_DOUBLE_EQ(label->getFontSize(), 30);
    EXPECT_EQ(e[2].tag, 4);
    EXPECT_EQ(e[2].type, engine::RichElement::Type::Custom);
    EXPECT_EQ(e[3].tag, 6);
    rich->setString("again");
    // setString appends instead of replacing: four elements and one more make five.
    EXPECT_EQ(rich->getElements().size(), 5u);
    rich->setMaxLength(200);
    EXPECT_EQ(rich->getContentSize(), engine::Size(200, 0));
    EXPECT_FALSE(rich->isIgnoreContentAdaptWithSize());
}

} // namespace

namespace {

// What a player sees: the tip's words sit in the middle of its strip.
TEST_F(TipsTest, TheTextIsDrawnInTheMiddleOfTheStrip) {
    engine::OffscreenRenderer out;  // before the label, so it measures with these fonts
    ASSERT_TRUE(out.ok());
    auto scene = runScene();
    auto top = TopLayer::create();
    scene->addChild(top, 505, 505);
    TipsNode::present(top, "Purchase failed.");
    auto tip = std::dynamic_pointer_cast<TipsNode>(top->getChildren()[0]);
    ASSERT_NE(tip, nullptr);
    // No frame runs between this line and the drawing, so the tip's rise cannot move it from the
    // spot being measured.
    tip->setPosition(568, 320);
    out.draw(*scene);
    const auto dir = std::filesystem::path(SLOTS_RUNTIME_RES_DIR).parent_path().parent_path() / "test_artifacts" / "tips";
    std::filesystem::create_directories(dir);
    out.savePng((dir / "tip.png").string());
    // The bounds start crossed over, so if no yellow pixel is found right stays below left and the
    // assertion after the loop fails.
    int left = 1136, right = -1;
    // Thirty rows on each side of 320 take in the strip, which is 56 high.
    for (int y = 290; y < 350; ++y)
        for (int x = 0; x < 1136; ++x) {
            const auto p = out.target().pixel(x, y);
            if (p.r > 200 && p.g > 200 && p.b < 90) {  // the tip's yellow
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    ASSERT_GT(right, left) << "the text is drawn";
    // Compares the middle of the yellow span with the tip's x: a span from 478 to 658, say, gives
    // 568. Up to 4 pixels either way are accepted.
    EXPECT_NEAR((left + right) / 2.0, 568, 4);
}

}  // namespace
