#include "engine/EngineFixture.h"

#include "core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyListener.h"
#include "engine/input/TouchListener.h"

#include <stdexcept>

using namespace engine;
using namespace enginetest;

namespace {

using Journal = std::shared_ptr<std::vector<std::string>>;
using Phase = EventDispatcher::TouchPhase;

// A listener that claims touches inside its node, like a widget does.
std::shared_ptr<TouchListener> widgetListener(const std::shared_ptr<Node>& node, const Journal& j, bool swallow) {
    auto l = TouchListener::create();
    std::weak_ptr<Node> weak = node;
    const std::string name = node->getName();
    l->onTouchBegan = [weak, j, name](const Touch& t) {
        auto n = weak.lock();
        if (!n || !n->hitTest(t.location)) return false;
        j->push_back("began:" + name);
        return true;
    };
    l->onTouchMoved = [j, name](const Touch&) { j->push_back("moved:" + name); };
    l->onTouchEnded = [j, name](const Touch&) { j->push_back("ended:" + name); };
    l->onTouchCancelled = [j, name](const Touch&) { j->push_back("cancelled:" + name); };
    l->setSwallowTouches(swallow);
    l->setEndOutsideAsCancel(true);
    node->addTouchListener(l);
    return l;
}

}  // namespace

class TouchDispatchTest : public EngineTest {
protected:
    Journal j = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<Scene> scene;
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
    }
    void touch(Phase phase, Vec2 p, int id = 1) {
        director().getEventDispatcher().dispatchTouch(phase, id, p, scene.get());
    }
    void tap(Vec2 p) {
        touch(Phase::Began, p);
        touch(Phase::Ended, p);
    }
};

TEST_F(TouchDispatchTest, TopMostIsAskedFirstAndSwallowingStopsTheOffer) {
    auto low = named("low", 100, 100), high = named("high", 100, 100), top = named("top", 100, 100);
    scene->addChild(top, 5);    // highest z, though added first
    scene->addChild(low);
    scene->addChild(high);      // same z as low, later: above it
    widgetListener(low, j, false);
    auto highL = widgetListener(high, j, false);
    auto topL = widgetListener(top, j, false);

    tap({50, 50});
    EXPECT_EQ(*j, (std::vector<std::string>{"began:top", "began:high", "began:low", "ended:top", "ended:high",
                                            "ended:low"}));
    j->clear();
    highL->setSwallowTouches(true);
    tap({50, 50});
    EXPECT_EQ(*j, (std::vector<std::string>{"began:top", "began:high", "ended:top", "ended:high"}));
    j->clear();
    topL->setSwallowTouches(true);
    topL->setEnabled(false);  // disabled: not offered
    tap({50, 50});
    EXPECT_EQ(*j, (std::vector<std::string>{"began:high", "ended:high"}));
}

TEST_F(TouchDispatchTest, ChildrenAreAboveTheirParentAndNegativeZBelow) {
    auto parent = named("parent", 100, 100), child = named("child", 100, 100), under = named("under", 100, 100);
    scene->addChild(parent);
    parent->addChild(child);
    parent->addChild(under, -1);
    for (auto& n : {parent, child, under}) widgetListener(n, j, false);
    touch(Phase::Began, {10, 10});
    EXPECT_EQ(*j, (std::vector<std::string>{"began:child", "began:parent", "began:under"}));
}

TEST_F(TouchDispatchTest, HiddenOrDetachedNodesAreNotAsked) {
    auto shown = named("shown", 100, 100), hidden = named("hidden", 100, 100), inside = named("inside", 100, 100);
    scene->addChild(shown);
    scene->addChild(hidden);
    hidden->addChild(inside);
    hidden->setVisible(false);
    auto loose = named("loose", 100, 100);
    for (auto& n : {shown, hidden, inside, loose}) widgetListener(n, j, false);
    tap({10, 10});
    EXPECT_EQ(*j, (std::vector<std::string>{"began:shown", "ended:shown"}));
}

TEST_F(TouchDispatchTest, AnEndOutsideArrivesAsCancelledAndMovesGoToTheClaimant) {
    auto button = named("button", 100, 100), other = named("other", 500, 500);
    scene->addChild(other);
    scene->addChild(button);
    widgetListener(button, j, true);
    widgetListener(other, j, false);
    touch(Phase::Began, {50, 50});
    touch(Phase::Moved, {150, 50});
    touch(Phase::Ended, {150, 50});
    EXPECT_EQ(*j, (std::vector<std::string>{"began:button", "moved:button", "cancelled:button"}));
    j->clear();
    touch(Phase::Began, {50, 50});
    touch(Phase::Ended, {100, 100});  // the corner is still inside
    EXPECT_EQ(*j, (std::vector<std::string>{"began:button", "ended:button"}));
}

TEST_F(TouchDispatchTest, TouchesOfARemovedNodeStopAndLostEndsAreCancelled) {
    auto a = named("a", 100, 100);
    scene->addChild(a);
    widgetListener(a, j, true);
    touch(Phase::Began, {10, 10});
    touch(Phase::Began, {20, 20});  // the same finger again: the first is cancelled
    EXPECT_EQ(*j, (std::vector<std::string>{"began:a", "cancelled:a", "began:a"}));
    j->clear();
    a->removeFromParent();
    touch(Phase::Moved, {30, 30});
    touch(Phase::Ended, {30, 30});
    EXPECT_TRUE(j->empty());
    EXPECT_FALSE(director().getEventDispatcher().isTouchActive(1));
}

TEST_F(TouchDispatchTest, ListenersDieWithTheirNode) {
    std::weak_ptr<TouchListener> watch;
    {
        auto a = named("a", 100, 100);
        scene->addChild(a);
        watch = widgetListener(a, j, true);
        touch(Phase::Began, {10, 10});
        a->removeFromParent();
    }
    touch(Phase::Ended, {10, 10});
    EXPECT_TRUE(watch.expired());
}

TEST_F(TouchDispatchTest, AThrowingHandlerIsLoggedAndDoesNotClaim) {
    core::ScopedLogSink quiet([](core::LogLevel, std::string_view) {});
    auto bad = named("bad", 100, 100), below = named("below", 100, 100);
    scene->addChild(below);
    scene->addChild(bad);
    widgetListener(below, j, true);
    auto l = TouchListener::create();
    l->onTouchBegan = [](const Touch&) -> bool { throw std::runtime_error("no"); };
    l->setSwallowTouches(true);
    bad->addTouchListener(l);
    tap({10, 10});
    EXPECT_EQ(*j, (std::vector<std::string>{"began:below", "ended:below"}));
}

TEST_F(TouchDispatchTest, QueuedInputArrivesInTheNextFrameInWorldCoordinates) {
    auto layer = named("layer", 200, 200);
    layer->setPosition(300, 300);
    scene->addChild(layer);
    Vec2 seen;
    auto l = TouchListener::create();
    l->onTouchBegan = [&](const Touch& t) {
        seen = t.location;
        return false;
    };
    layer->addTouchListener(l);
    director().getEventDispatcher().queueTouch(Phase::Began, 3, {310, 320});
    EXPECT_EQ(seen, Vec2());
    frames(1);
    EXPECT_EQ(seen, (Vec2{310, 320}));
}

TEST_F(TouchDispatchTest, KeyReleaseReachesEveryRunningListener) {
    auto layer = named("layer506");
    scene->addChild(layer, 506);
    std::vector<KeyCode> keys;
    auto k = KeyListener::create();
    k->onKeyReleased = [&](KeyCode key) { keys.push_back(key); };
    layer->addKeyListener(k);
    director().getEventDispatcher().queueKey(KeyCode::Back, true);
    director().getEventDispatcher().queueKey(KeyCode::Back, false);
    frames(1);
    EXPECT_EQ(keys, (std::vector<KeyCode>{KeyCode::Back}));
}

TEST_F(TouchDispatchTest, ASceneSwitchCancelsTouchesInProgress) {
    auto button = named("button", 100, 100);
    scene->addChild(button);
    widgetListener(button, j, true);
    auto& events = director().getEventDispatcher();
    events.queueTouch(Phase::Began, 1, {10, 10});
    frames(1);
    director().replaceScene(Scene::create());
    frames(1);
    events.queueTouch(Phase::Ended, 1, {10, 10});
    frames(1);
    EXPECT_EQ(*j, (std::vector<std::string>{"began:button", "cancelled:button"}));
}
