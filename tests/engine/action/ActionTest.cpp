/*
 * Drives the action system through whole drawn frames and checks where nodes end up, on which
 * frame, and what stays running. The fixture puts one node with known values into a running scene.
 * Tests start actions on it, step time with frames(), 1/60 s at a time unless told otherwise, and
 * then read the node back. Frame counts are part of the expectations, so a change in how leftover
 * time is carried or when a new action takes its first step shows up here even if the end values
 * stay right.
 */
#include "engine/EngineFixture.h"

#include "core/Log.h"
#include "engine/action/ActionManager.h"
#include "engine/action/BezierBy.h"
#include "engine/action/BezierTo.h"
#include "engine/action/CallFunc.h"
#include "engine/action/Delay.h"
#include "engine/action/Ease.h"
#include "engine/action/FadeIn.h"
#include "engine/action/FadeOut.h"
#include "engine/action/FadeTo.h"
#include "engine/action/Hide.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/ProgressTarget.h"
#include "engine/action/ProgressTo.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/Repeat.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/RotateBy.h"
#include "engine/action/RotateTo.h"
#include "engine/action/ScaleBy.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Show.h"
#include "engine/action/Spawn.h"
#include "engine/action/Speed.h"
#include "engine/action/TintTo.h"

#include "engine/scene/Scheduler.h"

#include <functional>
#include <limits>
#include <stdexcept>

using namespace engine;
using namespace enginetest;

namespace {

// Both a scene node and a ProgressTarget, so ProgressTo has a percentage to drive. The start value
// of 10 differs from 0 on purpose for the tests: half of the way to 100 is then 55, which only
// comes out if the action begins from the current percentage.
class Bar : public Node, public ProgressTarget {
public:
    double getPercentage() const override { return percent; }
    void setPercentage(double p) override { percent = p; }
    double percent = 10;
};

// What a node looks like, for comparing end states exactly.
struct Look {
    Vec2 position;
    double scaleX, scaleY, rotation;
    int opacity;
    Color3 color;
    bool visible;
    // Doubles are compared without tolerance, so an action has to land on its exact end value and
    // not merely come close.
    bool operator==(const Look&) const = default;
};
// The values must stay in the order of Look's fields, since the struct is filled by position.
Look lookOf(const Node& n) {
    return {n.getPosition(), n.getScaleX(), n.getScaleY(), n.getRotation(), n.getOpacity(), n.getColor(),
            n.isVisible()};
}

}  // namespace

class ActionTest : public EngineTest {
protected:
    std::shared_ptr<Scene> scene;
    std::shared_ptr<Node> node;
    // The base SetUp has to come first: it resets the Director, and a scene started before that
    // would belong to the old one. Position, opacity and color are set to uncommon values so that
    // relative and absolute actions give different results.
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        node = named("node");
        node->setPosition(10, 20);
        node->setOpacity(100);
        node->setColor({10, 20, 30});
        scene->addChild(node);
    }
    // Frames until the action is no longer running (bounded).
    int runToEnd(const ActionPtr& a) {
        // Passing a null action starts nothing, which lets a test call runAction itself and use
        // this function only to count the frames that remain.
        node->runAction(a);
        int n = 0;
        // The cap of 10000 frames turns an action that never ends into a failed count instead of a
        // hanging test.
        while (node->getNumberOfRunningActions() > 0 && n < 10000) {
            frames(1);
            ++n;
        }
        return n;
    }
};

TEST_F(ActionTest, EveryTimedActionEndsExactlyOnItsEndValueOnTime) {
    struct Case {
        const char* name;
        std::function<ActionPtr()> make;
        std::function<void(Look&)> expect;  // changes from the start look
    };
    // Relative cases build the expected position by the same addition, such as Vec2{10, 20} +
    // Vec2{0.1, 150}, because the comparison is exact and a rounded literal could differ in the
    // last bit.
    const std::vector<Case> cases = {
        {"MoveTo", [] { return MoveTo::create(1.0, {333.3, -7.1}); }, [](Look& l) { l.position = {333.3, -7.1}; }},
        {"MoveBy", [] { return MoveBy::create(1.0, {0.1, 150}); }, [](Look& l) { l.position = Vec2{10, 20} + Vec2{0.1, 150}; }},
        {"BezierTo", [] { return BezierTo::create(1.0, {0, 500}, {900, 500}, {568.5, 320.25}); },
         [](Look& l) { l.position = {568.5, 320.25}; }},
        {"BezierBy", [] { return BezierBy::create(1.0, {0, 500}, {900, 500}, {0.3, 0.7}); },
         [](Look& l) { l.position = Vec2{10, 20} + Vec2{0.3, 0.7}; }},
        {"ScaleTo", [] { return ScaleTo::create(1.0, 1.2); }, [](Look& l) { l.scaleX = l.scaleY = 1.2; }},
        {"ScaleToXY", [] { return ScaleTo::create(1.0, 0.3, 2.0); }, [](Look& l) { l.scaleX = 0.3; l.scaleY = 2.0; }},
        {"ScaleBy", [] { return ScaleBy::create(1.0, 0.1); }, [](Look& l) { l.scaleX = l.scaleY = 0.1; }},
        {"FadeIn", [] { return FadeIn::create(1.0); }, [](Look& l) { l.opacity = 255; }},
        {"FadeOut", [] { return FadeOut::create(1.0); }, [](Look& l) { l.opacity = 0; }},
        {"FadeTo", [] { return FadeTo::create(1.0, 50); }, [](Look& l) { l.opacity = 50; }},
        {"RotateTo", [] { return RotateTo::create(1.0, -600); }, [](Look& l) { l.rotation = -600; }},
        {"RotateBy", [] { return RotateBy::create(1.0, 18.1); }, [](Look& l) { l.rotation = 18.1; }},
        {"TintTo", [] { return TintTo::create(1.0, {255, 0, 128}); }, [](Look& l) { l.color = {255, 0, 128}; }},
        {"Delay", [] { return Delay::create(1.0); }, [](Look&) {}},
        {"SineIn", [] { return Ease::sineIn(MoveTo::create(1.0, {1.7, 2.9})); }, [](Look& l) { l.position = {1.7, 2.9}; }},
        {"BackIn", [] { return Ease::backIn(ScaleTo::create(1.0, 1.0 / 3)); }, [](Look& l) { l.scaleX = l.scaleY = 1.0 / 3; }},
        {"ElasticOut", [] { return Ease::elasticOut(ScaleTo::create(1.0, 0.7), 0.45); },
         [](Look& l) { l.scaleX = l.scaleY = 0.7; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one node, so its look is restored before each; otherwise a relative
        // action would start from where the previous case stopped.
        node->setPosition(10, 20);
        node->setScale(1.0);
        node->setRotation(0);
        node->setOpacity(100);
        node->setColor({10, 20, 30});
        // The expectation starts as a full copy of the current look and the case edits only what
        // should change. An action that disturbs some other property therefore fails too.
        Look want = lookOf(*node);
        c.expect(want);
        EXPECT_EQ(runToEnd(c.make()), 60);  // 1 s at 1/60: finished on the 60th frame
        EXPECT_EQ(lookOf(*node), want);
    }
}

TEST_F(ActionTest, ProgressToDrivesProgressNodesAndSkipsOthers) {
    auto bar = std::make_shared<Bar>();
    scene->addChild(bar);
    // Half a second is 30 frames. After 15 of them the bar stands at 10 + 90 * 0.5 = 55.
    bar->runAction(ProgressTo::create(0.5, 100));
    frames(15);
    EXPECT_NEAR(bar->percent, 55, 1e-9);
    frames(15);
    EXPECT_EQ(bar->percent, 100);
    // With three arguments the last one is the end value, so the bar reads 40 after 30 frames.
    bar->runAction(ProgressTo::create(0.5, 20, 40));
    frames(30);
    EXPECT_EQ(bar->percent, 40);

    core::ScopedLogSink quiet([](core::LogLevel, std::string_view) {});
    // The node is no ProgressTarget, yet the action still takes up its 0.1 s, which is 6 frames,
    // and then ends normally.
    EXPECT_EQ(runToEnd(ProgressTo::create(0.1, 50)), 6);  // a plain node: harmless
}

TEST_F(ActionTest, MidwayValuesFollowTheProgress) {
    // From the fixture's start at (10, 20), half of the way to (70, 80) is (40, 50).
    node->runAction(MoveTo::create(1.0, {70, 80}));
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 40, 1e-9);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-9);
    // Without this the half-finished move would go on writing the position next to the curve.
    node->stopAllActions();
    node->setPosition(0, 0);
    // At t = 0.5 a cubic curve weighs its four points 1/8, 3/8, 3/8 and 1/8. That gives x = 37.5 +
    // 12.5 = 50 and y = 37.5 + 37.5 = 75.
    node->runAction(BezierTo::create(1.0, {0, 100}, {100, 100}, {100, 0}));
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-9);
    EXPECT_NEAR(node->getPositionY(), 75, 1e-9);
}

TEST_F(ActionTest, ConcurrentMoveBysAddUp) {
    node->setPosition(0, 0);
    // Both moves write the same position, so each must add its own step to what is there. If one
    // wrote its start plus its progress instead, it would wipe out the other's share.
    node->runAction(MoveBy::create(1.0, {100, 0}));
    node->runAction(MoveBy::create(0.5, {0, 40}));
    frames(60);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-9);
    EXPECT_NEAR(node->getPositionY(), 40, 1e-9);
}

TEST_F(ActionTest, SequenceCarriesLeftoverTimeAndInstantsRunTogether) {
    std::vector<std::string> calls;
    int frame = 0;
    // The recorded numbers also fix the order inside a frame: "a@30" for a delay of 30 frames
    // means the scheduler raised the counter before the actions were stepped.
    director().getScheduler().scheduleUpdate([&](double) { ++frame; });
    node->runAction(Sequence::create(Delay::create(0.5), CallFunc::create([&] { calls.push_back("a@" + std::to_string(frame)); }),
                                     CallFunc::create([&] { calls.push_back("b@" + std::to_string(frame)); }),
                                     MoveBy::create(0.5, {30, 0}), Hide::create(),
                                     CallFunc::create([&] { calls.push_back("c@" + std::to_string(frame)); })));
    frames(60);
    EXPECT_EQ(calls, (std::vector<std::string>{"a@30", "b@30", "c@60"}));
    EXPECT_EQ(node->getPosition(), (Vec2{40, 20}));
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, UnevenFramesLoseNoTimeAcrossASequence) {
    // 0.3 + 0.3 s of moves stepped with 0.25 s frames: done after 0.75 s, i.e. the 3rd frame.
    node->setPosition(0, 0);
    node->runAction(Sequence::create(MoveBy::create(0.3, {30, 0}), MoveBy::create(0.3, {0, 30})));
    frames(2, 0.25);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-9);
    // Two frames make 0.5 s. The first move uses 0.3 s and hands 0.2 s on, so the second is at 30
    // * 0.2 / 0.3 = 20. Were the leftover dropped, y would still be 0.
    EXPECT_NEAR(node->getPositionY(), 20, 1e-9);
    frames(1, 0.25);
    EXPECT_EQ(node->getPosition(), (Vec2{30, 30}));
}

TEST_F(ActionTest, SpawnRepeatRepeatForeverAndSpeed) {
    node->setPosition(0, 0);
    // A spawn lasts as long as its longest child. The move is over after 30 frames and its result
    // must hold while the rotation runs to frame 60.
    node->runAction(Spawn::create(MoveBy::create(0.5, {10, 0}), RotateTo::create(1.0, 90)));
    EXPECT_EQ(runToEnd(nullptr) , 60);
    EXPECT_EQ(node->getPosition(), (Vec2{10, 0}));
    EXPECT_EQ(node->getRotation(), 90);

    int calls = 0;
    // Three rounds of 0.25 s are 0.75 s, or 45 frames, so no round may lose a frame on restarting.
    node->runAction(Repeat::create(Sequence::create(Delay::create(0.25), CallFunc::create([&] { ++calls; })), 3));
    EXPECT_EQ(runToEnd(nullptr), 45);
    EXPECT_EQ(calls, 3);

    calls = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 5));
    frames(1);
    EXPECT_EQ(calls, 5);  // instants repeat within one frame

    node->setRotation(0);
    // Each round turns 18 degrees in 0.1 s, so 60 frames hold ten rounds and add up to 180.
    auto spin = node->runAction(RepeatForever::create(RotateBy::create(0.1, 18)));
    spin->setTag(100101);
    frames(60);
    EXPECT_NEAR(node->getRotation(), 180, 1e-9);
    EXPECT_EQ(node->getActionByTag(100101), spin);
    node->stopActionByTag(100101);
    EXPECT_EQ(node->getActionByTag(100101), nullptr);

    calls = 0;
    node->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    frames(3);
    EXPECT_EQ(calls, 3);  // once per frame, never a spin
    node->stopAllActions();

    node->setPosition(0, 0);
    auto fast = Speed::create(MoveBy::create(1.0, {60, 0}), 2.0);
    EXPECT_EQ(runToEnd(fast), 30);
    EXPECT_EQ(node->getPositionX(), 60);
    // At speed 0 the action makes no progress but stays running, so raising the speed later lets
    // it play its whole second and move from 60 to 120.
    auto still = Speed::create(MoveBy::create(1.0, {60, 0}), 0.0);
    node->runAction(still);
    frames(10);
    EXPECT_EQ(node->getPositionX(), 60);
    still->setSpeed(1.0);
    frames(60);
    EXPECT_EQ(node->getPositionX(), 120);
}

TEST_F(ActionTest, RemoveSelfEndsTheSequenceAndTheNode) {
    int calls = 0;
    std::weak_ptr<Node> watch = node;
    node->runAction(Sequence::create(MoveBy::create(0.1, {1, 0}), RemoveSelf::create(), CallFunc::create([&] { ++calls; })));
    // Dropping the fixture's own reference leaves the engine as the only possible owner, so the
    // expired weak pointer shows that neither the scene nor the action still holds the node.
    node.reset();
    frames(10);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionTest, StoppingCancelsPendingStepsAndShowHideWork) {
    int calls = 0;
    node->runAction(Sequence::create(Delay::create(0.5), CallFunc::create([&] { ++calls; })))->setTag(7);
    // Stopped at frame 10, well ahead of the callback due at frame 30; the next 60 frames would
    // reveal a step that survived.
    frames(10);
    node->stopActionByTag(7);
    frames(60);
    EXPECT_EQ(calls, 0);

    node->runAction(Hide::create());
    frames(1);
    EXPECT_FALSE(node->isVisible());
    node->runAction(Show::create());
    frames(1);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTest, ActionsRunDuringTheActionStepStartNextFrame) {
    std::vector<int> when;
    int frame = 0;
    director().getScheduler().scheduleUpdate([&](double) { ++frame; });
    // The outer callback runs in frame 1 and adds the inner one while actions are being stepped.
    // Frame 2 is the inner one's first step, and the third frame shows that neither runs twice.
    node->runAction(CallFunc::create([&] {
        when.push_back(frame);
        node->runAction(CallFunc::create([&] { when.push_back(frame); }));
    }));
    frames(3);
    EXPECT_EQ(when, (std::vector<int>{1, 2}));
}

TEST_F(ActionTest, ThrowingCallbacksAreLoggedAndTheGameGoesOn) {
    std::vector<std::string> lines;
    // The sink writes into lines, which is declared earlier and so outlives it.
    core::ScopedLogSink sink([&](core::LogLevel, std::string_view l) { lines.emplace_back(l); });
    int after = 0;
    node->runAction(Sequence::create(CallFunc::create([] { throw std::runtime_error("handler broke"); }),
                                     CallFunc::create([&] { ++after; })));
    frames(1);
    // A callback that throws counts as done, so the sequence goes on to its next step within the
    // same frame.
    EXPECT_EQ(after, 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("handler broke"), std::string::npos);
}

TEST_F(ActionTest, AnActionRunsOnOneNodeAtATimeAndMayRunAgainWhenFinished) {
    core::ScopedLogSink quiet([](core::LogLevel, std::string_view) {});
    auto other = named("other");
    scene->addChild(other);
    auto move = MoveBy::create(0.5, {10, 0});
    node->runAction(move);
    // The refusal shows as a null result while the action is still running on the first node. Once
    // its 30 frames are over, the same object is accepted by the other node and moves it from that
    // node's own position.
    EXPECT_EQ(other->runAction(move), nullptr);
    frames(30);
    const Vec2 before = other->getPosition();
    EXPECT_EQ(other->runAction(move), move);
    frames(30);
    EXPECT_EQ(other->getPosition(), before + Vec2(10, 0));
    EXPECT_EQ(node->getPositionX(), 20);
}

TEST_F(ActionTest, ZeroAndOddDurationsFinishOnTheFirstStep) {
    // Comparisons with NaN are false, so a plain test for elapsed time reaching the duration would
    // not end such an action; runToEnd would then return its cap instead of 1.
    for (double d : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        node->setPosition(0, 0);
        EXPECT_EQ(runToEnd(MoveTo::create(d, Vec2(5, 5))), 1);
        EXPECT_EQ(node->getPosition(), (Vec2{5, 5}));
    }
}

// The manager sweeps only after a pass in which an action ended; every way
// of ending must lead to that sweep, or nodes and actions pile up.
TEST_F(ActionTest, TheManagerLetsGoOfNodesHoweverTheirActionsEnd) {
    auto& manager = director().getActionManager();
    auto keeper = named("keeper");
    scene->addChild(keeper);
    // This endless action keeps one target in the manager throughout, so the baseline below is 1
    // and a sweep that drops too much is noticed as well.
    keeper->runAction(RepeatForever::create(MoveBy::create(0.1, {1, 0})));

    struct Case {
        const char* how;
        std::function<void(std::shared_ptr<Node>&)> end;
    };
    const std::vector<Case> cases = {
        {"finished", [](std::shared_ptr<Node>&) {}},
        {"stopped between frames", [](std::shared_ptr<Node>& n) { n->stopAllActions(); }},
        {"stopped inside the pass",
         [](std::shared_ptr<Node>& n) {
             // The raw pointer keeps the callback from owning the node it runs on.
             Node* raw = n.get();
             n->runAction(CallFunc::create([raw] { raw->stopAllActions(); }));
         }},
        {"stopped while off the tree",
         [](std::shared_ptr<Node>& n) {
             n->removeFromParent(false);
             n->stopAllActions();
         }},
        {"node destroyed with its actions running",
         [](std::shared_ptr<Node>& n) {
             // Out of the tree, the loop's pointer is the last one the test knows of. It is passed
             // by reference, so resetting it here also makes the loop's n null.
             n->removeFromParent(false);
             n.reset();
         }},
    };
    for (const Case& c : cases) {
        auto n = named(c.how);
        scene->addChild(n);
        // The finite move lasts 3 frames: still running at the check after frame 1, over well
        // within the 5 frames that follow. The other cases get an endless action, so only their
        // own way of ending can stop it.
        n->runAction(std::string(c.how) == "finished" ? ActionPtr(MoveBy::create(0.05, {1, 0}))
                                                      : ActionPtr(RepeatForever::create(MoveBy::create(0.1, {1, 0}))));
        frames(1);
        EXPECT_EQ(manager.targetCount(), 2u) << c.how;
        c.end(n);
        frames(5);
        EXPECT_EQ(manager.targetCount(), 1u) << c.how;
        if (n) {
            EXPECT_EQ(n->getNumberOfRunningActions(), 0u) << c.how;
            // Dropped by the manager, it can run actions again.
            scene->addChild(n);
            // The cases leave the node at different places, so the second move is measured from
            // wherever it stands now.
            const double x = n->getPositionX();
            n->runAction(MoveBy::create(0.05, {10, 0}));
            frames(5);
            EXPECT_EQ(n->getPositionX(), x + 10) << c.how;
            EXPECT_EQ(manager.targetCount(), 1u) << c.how;
        }
    }
    // None of the sweeps may touch an action that is still running.
    EXPECT_EQ(keeper->getNumberOfRunningActions(), 1u);
}
