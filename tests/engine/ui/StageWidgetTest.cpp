// Widgets from a layout, driven as a finger would through the frame's input
// step, the way the game's own scripted sessions drive them.

#include "engine/ui/UiFixture.h"

#include "engine/testing/Stage.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

// SetUp loads the layout into the running scene, and the tests read the outcome from two records
// it wires up: clicks collects handler names in order and turns counts page view events.
class StageWidgetTest : public uitest::UiTest {
protected:
    Stage stage;
    std::vector<std::string> clicks;
    std::shared_ptr<PageView> pages;
    int turns = 0;

    void SetUp() override {
        // The base set-up has to run first, because it resets LayoutReader, adds the fixture
        // search paths and creates the scene that root joins.
        UiTest::SetUp();
        auto root = LayoutReader::instance().createNode(
            "Pages", [this](const std::string& name, const std::string& type, const std::shared_ptr<Widget>& w) {
                // The handler's name is recorded, not the widget's, so a tap on btn_buy shows up
                // as onBuyClick.
                if (type == "Click") w->addClickEventListener([this, name](const Widget::Ptr&) { clicks.push_back(name); });
            });
        ASSERT_TRUE(root);
        scene->addChild(root);
        pages = std::dynamic_pointer_cast<PageView>(stage.find("adPageView"));
        ASSERT_TRUE(pages);
        pages->addEventListener([this](const Widget::Ptr&, PageViewEventType) { ++turns; });
    }
};

TEST_F(StageWidgetTest, TapOnThePageButtonClicks) {
    ASSERT_TRUE(stage.tap("btn_buy"));
    EXPECT_EQ(clicks, (std::vector<std::string>{"onBuyClick"}));
    EXPECT_EQ(turns, 0);
    EXPECT_NE(stage.dump().find("Button \"btn_buy\""), std::string::npos);
    EXPECT_EQ(stage.textOf("btn_buy").value_or(""), "Buy");
}

TEST_F(StageWidgetTest, DragAcrossThePageButtonTurnsThePage) {
    auto button = stage.find("btn_buy");
    const Vec2 from = Stage::worldCentre(*button);
    // The finger covers 250 units, less than half of the 600 the container ends up moving, so the
    // remaining 350 come from the page turn that finishes in the half second stepped afterwards.
    stage.drag(from, from - Vec2(250, 0), 0.25);
    stage.stepSeconds(0.5);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(turns, 1);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    EXPECT_EQ(pages->getInnerContainerPosition(), Vec2(-600, 0));
    // The button has left the view with its page and can no longer be hit.
    stage.tap(from);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(StageWidgetTest, AFlickGlidesOnAndASlowDragDoesNot) {
    auto view = ScrollView::create();
    view->setContentSize({200, 200});
    view->setInnerContainerSize({200, 2000});
    view->setPosition(900, 100);
    scene->addChild(view);
    // The 2000 high content in a 200 high view starts at 200 - 2000 = -1800 when its top shows,
    // and scrolling down raises y towards 0.
    const double top = view->getInnerContainerPosition().y;  // -1800

    stage.drag({1000, 150}, {1000, 250}, 0.05);
    const double released = view->getInnerContainerPosition().y;
    EXPECT_DOUBLE_EQ(released, top + 100);
    stage.stepSeconds(1);
    EXPECT_GT(view->getInnerContainerPosition().y, released + 100);
    EXPECT_LE(view->getInnerContainerPosition().y, 0);

    // Holding still before letting go stops the content where it is.
    view->jumpToTop();
    auto& events = director().getEventDispatcher();
    events.queueTouch(Phase::Began, 9, {1000, 150});
    stage.stepFrames(1);
    events.queueTouch(Phase::Moved, 9, {1000, 250});
    // Ten frames pass with no movement before the touch ends, so the same 100 units as the flick
    // leave no glide and y stays at -1700.
    stage.stepFrames(10);
    events.queueTouch(Phase::Ended, 9, {1000, 250});
    stage.stepSeconds(1);
    EXPECT_DOUBLE_EQ(view->getInnerContainerPosition().y, top + 100);

    view->setInertiaScrollEnabled(false);
    view->jumpToTop();
    stage.drag({1000, 150}, {1000, 250}, 0.05);
    stage.stepSeconds(1);
    EXPECT_DOUBLE_EQ(view->getInnerContainerPosition().y, top + 100);
}
