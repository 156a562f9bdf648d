#include "app/framework/FrameworkFixture.h"

#include "app/base/UITag.h"
#include "app/framework/command/Command.h"
#include "app/framework/command/DecorateDirection.h"
#include "support/TipLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using app::Command;
using app::DecorateDirection;
using app::UITag;
using core::Value;
using engine::Node;

namespace apptest {
namespace {

class ScreenLayersTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        addModule("TestControl");
        control = create("TestControl");
        ASSERT_TRUE(control);
    }
    Node::Ptr moduleLayer(int tag) const { return control->getPanelLayer()->getChildByTag(tag); }

    std::shared_ptr<app::BaseControl> control;
};

TEST_F(ScreenLayersTest, EveryModuleHasItsOwnStackAtTheSameZOrder) {
    auto ui = layer(UITag::Common::uiTag);
    auto panelLayer = control->getPanelLayer();
    ASSERT_EQ(panelLayer->getParent(), ui.get());
    EXPECT_EQ(panelLayer->getLocalZOrder(), 102);
    EXPECT_EQ(panelLayer->getTag(), Node::kInvalidTag);

    std::vector<int> tags, zs;
    for (const auto& child : panelLayer->getChildren()) {
        tags.push_back(child->getTag());
        zs.push_back(child->getLocalZOrder());
    }
    EXPECT_EQ(tags, (std::vector<int>{100, 101, 103, 102}));
    EXPECT_EQ(zs, tags);

    auto battle = moduleLayer(UITag::battleTag);
    EXPECT_EQ(battle->getContentSize().width, 1136);
    EXPECT_EQ(battle->getContentSize().height, 640);
    EXPECT_EQ(battle->getAnchorPoint(), engine::Vec2(0.5, 0.5));
    EXPECT_EQ(battle->getPosition(), engine::Vec2(568, 320));
    EXPECT_EQ(battle->getWorldBoundingBox().origin, engine::Vec2(0, 0));

    // A module created later draws, and takes touches, above.
    addModule("Later");
    auto later = create("Later");
    auto order = ui->childrenInDrawOrder();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[1], later->getPanelLayer().get());
    EXPECT_EQ(later->getPanelLayer()->getLocalZOrder(), 102);
}

TEST_F(ScreenLayersTest, CommonLayerTagsAndLookups) {
    EXPECT_EQ(UITag::Common::uiTag, 502);
    EXPECT_EQ(UITag::dialogTag, 503);
    EXPECT_EQ(UITag::tipTag, 504);
    EXPECT_EQ(UITag::topTag, 505);
    EXPECT_EQ(UITag::loadingTag, 506);
    EXPECT_EQ(UITag::guideTag, 507);
    EXPECT_EQ(UITag::touchTag, 508);
    EXPECT_EQ(Command::mainLayerTag, 1000);

    EXPECT_EQ(Command::getCurMainLayer(), scene->getChildByTag(1000));
    EXPECT_EQ(Command::getCurScene().name, "TestScene");
    EXPECT_EQ(Command::getUILayerWithTag("TestControl", 102), moduleLayer(102));
    // A name that is not live falls back to the main layer.
    EXPECT_EQ(Command::getUILayerWithTag("NotOpen", 505), layer(505));
    EXPECT_EQ(Command::getUILayerWithTag("NotOpen", 102), nullptr);

    Command::reset();
    LogCapture log;
    EXPECT_EQ(Command::getUILayerWithTag("", 505), nullptr);
    EXPECT_TRUE(log.contains("The game scene is error."));
}

// One row per placement operation.
struct Placement {
    const char* name;
    std::function<void(app::BaseControl*, const Node::Ptr&)> place;
    int layerTag; // under the module's panel layer when inModule
    bool inModule;
    int expectedZ; // with one node already in the layer (7 is the node's own)
    engine::Vec2 anchor;
    engine::Vec2 position;
};

class PlacementTest : public ScreenLayersTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(PlacementTest, PutsTheNodeOnItsLayerAndRecordsIt) {
    const auto& row = GetParam();
    auto target = row.inModule ? moduleLayer(row.layerTag) : layer(row.layerTag);
    ASSERT_TRUE(target);
    target->addChild(Node::create()); // something already there

    auto node = Node::create();
    node->setContentSize({200, 100});
    node->setLocalZOrder(7);
    node->setAnchorPoint({0.2, 0.3});
    node->setPosition(5, 5);
    row.place(control.get(), node);

    EXPECT_EQ(node->getParent(), target.get());
    EXPECT_EQ(node->getLocalZOrder(), row.expectedZ);
    EXPECT_EQ(node->getAnchorPoint(), row.anchor);
    EXPECT_EQ(node->getPosition(), row.position);
    EXPECT_DOUBLE_EQ(node->getScaleX(), 1.0);
    EXPECT_TRUE(control->hasView(node.get()));

    // The module's teardown takes it away, wherever it was placed.
    Command::destroyModule("TestControl");
    EXPECT_EQ(node->getParent(), nullptr);
}

std::vector<Placement> placements() {
    return {{"showModuleLayer",
             [](auto* c, const auto& n) { Command::showModuleLayer(c, n); },
             101,
             true,
             7,
             {0.2, 0.3},
             {0, 0}},
            {"showPanel",
             [](auto* c, const auto& n) { Command::showPanel(c, n); },
             102,
             true,
             3,
             {0.5, 0.5},
             {568, 320}},
            {"showBackgroud",
             [](auto* c, const auto& n) { Command::showBackgroud(c, n, 4); },
             100,
             true,
             3,
             {0.5, 0.5},
             {568, 320}},
            {"showDecoratePanel",
             [](auto* c, const auto& n) { Command::showDecoratePanel(c, n, DecorateDirection::RightBottom); },
             103,
             true,
             7,
             {1, 0},
             {1136, 0}},
            {"showTopPanel",
             [](auto* c, const auto& n) { Command::showTopPanel(c, n); },
             505,
             false,
             2,
             {0.5, 0.5},
             {568, 320}},
            {"showLoadingPanel",
             [](auto* c, const auto& n) { Command::showLoadingPanel(c, n); },
             506,
             false,
             7,
             {0.5, 0.5},
             {568, 320}}};
}

INSTANTIATE_TEST_SUITE_P(Rules, PlacementTest, ::testing::ValuesIn(placements()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenLayersTest, PlacesNothingForAModuleThatIsNotLive) {
    for (const auto& row : placements()) {
        if (!row.inModule)
            continue; // the common layers take nodes of any control
        SCOPED_TRACE(row.name);
        ScriptedControl ghost;
        ghost.setModuleName("Ghost");
        auto node = Node::create();
        row.place(&ghost, node);
        EXPECT_EQ(node->getParent(), nullptr);
        EXPECT_TRUE(ghost.getViews().empty());
    }
    for (int tag = 100; tag <= 103; ++tag)
        EXPECT_EQ(Command::getCurMainLayer()->getChildByTag(tag), nullptr);
}

struct Pin {
    DecorateDirection direction;
    engine::Vec2 anchor;
    engine::Vec2 position;
};

TEST_F(ScreenLayersTest, DecorationsArePinnedByDirection) {
    const Pin pins[] = {
        {DecorateDirection::LeftTop, {0, 1}, {0, 640}},
        {DecorateDirection::LeftBottom, {0, 0}, {0, 0}},
        {DecorateDirection::RightTop, {1, 1}, {1136, 640}},
        {DecorateDirection::RightBottom, {1, 0}, {1136, 0}},
        {DecorateDirection::CentreTop, {0.5, 1}, {568, 640}},
        {DecorateDirection::CentreBottom, {0.5, 0}, {568, 0}},
        {DecorateDirection::LeftCentre, {0, 0.5}, {0, 320}},
        {DecorateDirection::RightCentre, {1, 0.5}, {1136, 320}},
        {DecorateDirection::Centre, {0.5, 0.5}, {568, 320}},
        // Any other direction: anchor and position kept, still placed.
        {static_cast<DecorateDirection>(0), {0.25, 0.75}, {11, 22}},
    };
    for (const auto& pin : pins) {
        SCOPED_TRACE(static_cast<int>(pin.direction));
        auto node = engine::Layer::create(); // layers ignore their anchor unless told
        node->setContentSize({300, 80});
        node->setAnchorPoint({0.25, 0.75});
        node->setPosition(11, 22);
        node->setScale(3);
        Command::showDecoratePanel(control.get(), node, pin.direction);
        EXPECT_EQ(node->getAnchorPoint(), pin.anchor);
        EXPECT_EQ(node->getPosition(), pin.position);
        EXPECT_DOUBLE_EQ(node->getScale(), 1.0); // 1136 design units wide
        EXPECT_TRUE(control->hasView(node.get()));
    }
    // A bar at the centre top touches the top edge of the screen.
    auto bar = Node::create();
    bar->setContentSize({800, 90});
    Command::showDecoratePanel(control.get(), bar, DecorateDirection::CentreTop);
    auto box = bar->getWorldBoundingBox();
    EXPECT_DOUBLE_EQ(box.origin.y + box.size.height, 640);
    EXPECT_DOUBLE_EQ(box.origin.x + box.size.width / 2, 568);
}

TEST_F(ScreenLayersTest, BackgroundsScaleByMode) {
    struct Mode {
        int autoScale;
        double sx, sy;
    };
    // Half the screen's width, its full height.
    for (Mode m : {Mode{1, 2, 2}, Mode{2, 1, 1}, Mode{3, 2, 1}, Mode{4, 0.5, 0.5}, Mode{0, 0.5, 0.5}}) {
        SCOPED_TRACE(m.autoScale);
        auto bg = Node::create();
        bg->setContentSize({568, 640});
        bg->setScale(0.5);
        Command::showBackgroud(control.get(), bg, m.autoScale);
        EXPECT_DOUBLE_EQ(bg->getScaleX(), m.sx);
        EXPECT_DOUBLE_EQ(bg->getScaleY(), m.sy);
    }
    // A node without a size keeps its scale.
    auto empty = Node::create();
    Command::showBackgroud(control.get(), empty);
    EXPECT_DOUBLE_EQ(empty->getScale(), 1.0);
    EXPECT_EQ(empty->getParent(), moduleLayer(UITag::bgTag).get());
}

TEST_F(ScreenLayersTest, PanelsAdjustToNarrowScreensAndPlayTheirEntrance) {
    struct Frame {
        double w, h, scale;
    };
    for (Frame f : {Frame{1136, 640, 1.0}, Frame{960, 640, 1136.0 / 960},
                    Frame{1024, 768, (768.0 / 640) / (1024.0 / 1136)}}) {
        engine::Director::getInstance().setFrameSize(f.w, f.h);
        auto panel = Node::create();
        Command::showPanel(control.get(), panel, Value::record({{"isAdjustScreen", true}}));
        EXPECT_DOUBLE_EQ(panel->getScale(), f.scale) << f.w << "x" << f.h;
        // Centred on the screen as it now is.
        EXPECT_DOUBLE_EQ(panel->getPositionY(), engine::Director::getInstance().getVisibleSize().height / 2);
    }
    // The entrance starts at 0.4 of the size.
    engine::Director::getInstance().setFrameSize(1136, 640);
    auto popup = Node::create();
    Command::showPanel(control.get(), popup, Value::record({{"isShowAni", true}}));
    auto top = Node::create();
    Command::showTopPanel(control.get(), top, Value::record({{"isShowAni", true}}));
    EXPECT_DOUBLE_EQ(popup->getScale(), 0.4);
    EXPECT_DOUBLE_EQ(top->getScale(), 0.4);
}

TEST_F(ScreenLayersTest, TopPanelsGoAboveTipsAndEveryModule) {
    auto top = layer(UITag::topTag);
    auto tip = Node::create();
    top->addChild(tip, 0); // tips sit at z-order 0
    auto panel = Node::create();
    Command::showTopPanel(control.get(), panel);
    EXPECT_EQ(top->childrenInDrawOrder().back(), panel.get());
    auto main = Command::getCurMainLayer()->childrenInDrawOrder();
    EXPECT_GT(std::find(main.begin(), main.end(), top.get()),
              std::find(main.begin(), main.end(), layer(502).get()));
}

TEST_F(ScreenLayersTest, TipsGoToTheTopLayerOnlyWhenThereIsOne) {
    auto top = layer(UITag::topTag);
    Command::showTips("Not support linux.");
    EXPECT_EQ(top->getChildrenCount(), 1u);
    Command::setCurScene(makeScene(false), "Switching");
    Command::showTips("lost");
    EXPECT_EQ(top->getChildrenCount(), 1u);
}

TEST_F(ScreenLayersTest, TheLockIsOneNumberFreedBySceneSwitches) {
    Command::lockTouchEvent(1);
    Command::lockTouchEvent(1);
    Command::lockTouchEvent(0);
    EXPECT_FALSE(Command::isTouchLocked());

    Command::lockTouchEvent(1);
    EXPECT_TRUE(Command::isTouchLocked());
    Command::setCurScene(makeScene(true), "LobbyScene");
    EXPECT_FALSE(Command::isTouchLocked());
}

} // namespace
} // namespace apptest
