/*
 * Exercises the node shorthands, click handlers and tree searches against real engine nodes. Tests
 * of plain properties build loose nodes, while the touch tests use a fixture that runs a scene in
 * the Director and sends touches through its event dispatcher. Handlers count into local
 * variables, and the scroll test also depends on the global SCROLL_EVENT_STATUS.
 */
#include "app/framework/util/NodeHelpers.h"
#include "app/framework/view/UILoader.h"

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using engine::Node;

namespace {

// The position is left at the engine's default. The touch tests rely on the default anchor being
// the lower-left corner, so a node covers the area from its position up to position plus size.
Node::Ptr node(const char* name, double w = 0, double h = 0) {
    auto n = Node::create();
    n->setName(name);
    n->setContentSize({w, h});
    return n;
}

// Gives each test its own running scene. The Director is a singleton, so it is reset before and
// after a test to keep scenes and listeners from leaking into the next one.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::reset();
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
    }
    void TearDown() override { engine::Director::reset(); }

    void touch(engine::EventDispatcher::TouchPhase phase, double x, double y) {
        engine::Director::getInstance().getEventDispatcher().dispatchTouch(phase, 1, {x, y}, scene.get());
    }
    // Began and Ended at one point with no Moved between them, which is what the handlers take as
    // a tap.
    void tap(double x, double y) {
        touch(engine::EventDispatcher::TouchPhase::Began, x, y);
        touch(engine::EventDispatcher::TouchPhase::Ended, x, y);
    }

    std::shared_ptr<engine::Scene> scene;
};

} // namespace

TEST(NodeShorthands, ReadAndSetSizePositionAnchorAndScale) {
    auto n = node("n", 147, 31);
    EXPECT_EQ(app::W(n), 147);
    EXPECT_EQ(app::H(n), 31);
    // Halves keep their fraction: 147 / 2 is 73.5, not 73.
    EXPECT_EQ(app::W2(n), 73.5);
    EXPECT_EQ(app::H2(n), 15.5);
    app::S_W(n, 10);
    EXPECT_EQ(app::SIZE(n), (engine::Size{10, 31}));
    // Zero is a real size to set, not a sign for "leave as it is"; the width of 10 must survive.
    app::S_H(n, 0);
    EXPECT_EQ(app::SIZE(n), (engine::Size{10, 0}));
    app::S_SIZE(n, 0, 5);
    EXPECT_EQ(app::SIZE(n), (engine::Size{0, 5}));

    app::S_XY(n, 3, 4);
    // A setter for one axis keeps the other, so (3, 4) becomes (7, 4).
    app::S_X(n, 7);
    EXPECT_EQ(app::XY(n), (engine::Vec2{7, 4}));
    app::S_Y(n, 9);
    EXPECT_EQ(app::X(n), 7);
    EXPECT_EQ(app::Y(n), 9);

    app::S_AXY(n, 0.5, 0.5);
    app::S_AX(n, 1);
    EXPECT_EQ(app::AXY(n), (engine::Vec2{1, 0.5}));
    app::S_AY(n, 0);
    EXPECT_EQ(app::AY(n), 0);

    app::S_SCALE(n, 2);
    EXPECT_EQ(n->getScaleY(), 2);
    app::S_SCALE_X(n, 3);
    app::S_SCALE_Y(n, 4);
    EXPECT_EQ(n->getScaleX(), 3);
    EXPECT_EQ(n->getScaleY(), 4);
    app::S_SCALE_XY(n, 0.5, 0.25);
    EXPECT_EQ(n->getScaleY(), 0.25);

    app::S_V(n, false);
    EXPECT_FALSE(n->isVisible());
}

TEST(NodeShorthands, CentringInTheParent) {
    auto parent = node("parent", 200, 100);
    auto corner = node("corner", 50, 20);
    auto centred = node("centred", 50, 20);
    parent->addChild(corner);
    parent->addChild(centred);
    // S_XY_C allows for the node's own size: (200 - 50) / 2 = 75 and (100 - 20) / 2 = 40. S_XY_C5
    // uses the parent's middle, (100, 50), whatever the node's size.
    app::S_XY_C(corner);
    app::S_XY_C5(centred);
    EXPECT_EQ(app::XY(corner), (engine::Vec2{75, 40}));
    EXPECT_EQ(app::XY(centred), (engine::Vec2{100, 50}));

    // Without a parent there is nothing to centre in, so the position stays.
    auto orphan = node("orphan", 50, 20);
    app::S_XY(orphan, 1, 2);
    app::S_XY_C(orphan);
    app::S_XY_C5(orphan);
    EXPECT_EQ(app::XY(orphan), (engine::Vec2{1, 2}));
}

TEST(NodeShorthands, AnAbsentNodeDoesNothing) {
    // Both an empty pointer and a literal nullptr are accepted: readers return zeros, setters do
    // nothing, and a search finds nothing.
    Node::Ptr none;
    EXPECT_EQ(app::W(none), 0);
    EXPECT_EQ(app::H2(nullptr), 0);
    EXPECT_EQ(app::X(none), 0);
    EXPECT_EQ(app::SIZE(none), (engine::Size{}));
    app::S_XY(none, 1, 2);
    app::S_SIZE(nullptr, 1, 2);
    app::S_W(none, 1);
    app::S_AXY(none, 1, 1);
    app::S_SCALE(none, 2);
    app::S_V(none, false);
    app::S_XY_C(none);
    app::SET_TEXT_GRAY_STATE(none, true);
    app::addOnClick(none, [](const engine::Touch&) {});
    EXPECT_EQ(app::UILoader::seekNodeByName(none, "x"), nullptr);
}

TEST(NodeShorthands, TextGreyingKeepsTheColourToRestore) {
    auto label = node("label");
    label->setColor({200, 100, 50});
    app::SET_TEXT_GRAY_STATE(label, false); // never greyed: unchanged
    EXPECT_EQ(label->getColor(), (engine::Color3{200, 100, 50}));

    app::SET_TEXT_GRAY_STATE(label, true);
    // floor(0.299*200 + 0.587*100 + 0.114*50) = floor(124.2)
    EXPECT_EQ(label->getColor(), (engine::Color3{124, 124, 124}));
    app::SET_TEXT_GRAY_STATE(label, false);
    EXPECT_EQ(label->getColor(), (engine::Color3{200, 100, 50}));
    EXPECT_TRUE(label->hasAttribute("srcColor")) << "the kept colour stays";

    // Greying twice keeps the grey.
    app::SET_TEXT_GRAY_STATE(label, true);
    // Each greying stores the colour it finds, so this second call replaces the stored (200, 100,
    // 50) with (124, 124, 124).
    app::SET_TEXT_GRAY_STATE(label, true);
    app::SET_TEXT_GRAY_STATE(label, false);
    EXPECT_EQ(label->getColor(), (engine::Color3{124, 124, 124}));

    auto white = node("white");
    app::SET_TEXT_GRAY_STATE(white, true);
    // The three weights add up to 1, so the default white stays 255 and must not slip to 254.
    EXPECT_EQ(white->getColor(), (engine::Color3{255, 255, 255}));
}

TEST_F(SceneTest, AClickCountsOnlyWhenTheTouchEndsOnTheNode) {
    auto button = node("button", 100, 50);
    button->setPosition(10, 20);
    scene->addChild(button);
    int clicks = 0;
    // The handler keeps a reference to the local count, so no touch may be sent after the test
    // body ends.
    app::addOnClick(button, [&](const engine::Touch&) { ++clicks; });

    // The far edges belong to the node: 10 + 100 = 110 and 20 + 50 = 70.
    tap(110, 70); // the upper-right corner is inside
    EXPECT_EQ(clicks, 1);
    tap(111, 70); // one unit outside
    EXPECT_EQ(clicks, 1);
    touch(engine::EventDispatcher::TouchPhase::Began, 50, 40);
    touch(engine::EventDispatcher::TouchPhase::Moved, 300, 300);
    touch(engine::EventDispatcher::TouchPhase::Ended, 300, 300); // slid off
    EXPECT_EQ(clicks, 1);
    touch(engine::EventDispatcher::TouchPhase::Began, 300, 300); // starts anywhere...
    touch(engine::EventDispatcher::TouchPhase::Ended, 60, 40);   // ...ends on it
    EXPECT_EQ(clicks, 2);
}

TEST_F(SceneTest, ATapInsideAScrollViewIsNoSlide) {
    auto cell = node("cell", 100, 50);
    scene->addChild(cell);
    int taps = 0;
    app::addEventInScroll(cell, [&](const engine::Touch&) { ++taps; });
    app::SCROLL_EVENT_STATUS = 0;

    tap(10, 10);
    EXPECT_EQ(taps, 1);

    // The scroll view takes the same touch and slides.
    touch(engine::EventDispatcher::TouchPhase::Began, 10, 10);
    // These calls play the scroll view's part. The cell must get its Ended before the view's
    // "ended", because that call sets the status back to 0 and the slide would then pass for a
    // tap.
    app::SCROLL_EVENT_SLIDE("began");
    app::SCROLL_EVENT_SLIDE("moved");
    touch(engine::EventDispatcher::TouchPhase::Ended, 10, 10);
    app::SCROLL_EVENT_SLIDE("ended");
    EXPECT_EQ(taps, 1);
    tap(10, 10);
    EXPECT_EQ(taps, 2);
}

TEST(UILoaderSeek, ADirectChildWinsOverADeeperNode) {
    auto root = node("root");
    auto first = node("first");
    auto deepTitle = node("title");
    auto title = node("title");
    auto tagged = node("tagged");
    // The tree is root with children first and title; first holds deepTitle, which holds tagged.
    // The branch with the deeper match is added first, so a plain depth-first walk would return
    // the wrong title.
    root->addChild(first);
    first->addChild(deepTitle);
    root->addChild(title);
    deepTitle->addChild(tagged);
    tagged->setTag(7);

    EXPECT_EQ(app::UILoader::seekNodeByName(root, "title"), title);
    EXPECT_EQ(app::UILoader::seekNodeByName(root, "root"), root);
    EXPECT_EQ(app::UILoader::seekNodeByName(first, "title"), deepTitle);
    EXPECT_EQ(app::UILoader::seekNodeByName(root, "tagged"), tagged);
    EXPECT_EQ(app::UILoader::seekNodeByName(root, "missing"), nullptr);
    EXPECT_EQ(app::UILoader::seekNodeByNameFast(root, "title"), title);
    EXPECT_EQ(app::UILoader::seekNodeByTag(root, 7), tagged);
    EXPECT_EQ(app::UILoader::seekNodeByTag(root, 8), nullptr);
    EXPECT_EQ(app::UILoader::seekNodeByPath(root, "first/title/tagged"), tagged);
    // Empty steps from leading or doubled slashes are skipped.
    EXPECT_EQ(app::UILoader::seekNodeByPath(root, "/first//title"), deepTitle);
    // A path goes down child by child and does not search deeper: root's own title has no child,
    // and the other title is not tried.
    EXPECT_EQ(app::UILoader::seekNodeByPath(root, "title/tagged"), nullptr);
    EXPECT_EQ(app::UILoader::seekNodeByPath(root, ""), nullptr);
}
