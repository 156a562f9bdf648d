/*
 * Steps scenes by frames of a fixed length and checks what the animation helpers leave on their
 * nodes: the text of counting labels, the scale and opacity of entering and leaving panels, and
 * the path of flying coins. A counter lives in the director's scheduler and leaves an entry on its
 * label, so the tests look at both; a scheduler size of 0 means nothing was left running. Flights
 * need a running scene, since the flying node is added to it, and a fixed random source, set
 * before the flight, makes their start delay predictable.
 */
#include "ServiceFixture.h"

#include "engine/action/BezierTo.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

using app::AnimationUtil;
using servicestest::ServiceTest;
using servicestest::TestLabel;

namespace {

class AnimationUtilTest : public ServiceTest {
protected:
    // Joins the running scene if there is one, so later labels in a test share it with the first.
    // The label has to stand in a scene, because a counter ends once its label has left.
    std::shared_ptr<TestLabel> labelOnScene(const std::string& text = "start") {
        auto scene = director().getRunningScene();
        if (!scene) scene = runScene();
        auto label = TestLabel::create(text);
        scene->addChild(label);
        return label;
    }
};

TEST_F(AnimationUtilTest, CounterStepsEvenlyToTheExactEndThenStops) {
    struct Case {
        double from, to;
        std::vector<std::string> shown;
    } cases[] = {
        {0, 3000, {"1,000", "2,000", "3,000"}},
        {3000, 0, {"2,000", "1,000", "0"}},
        {10, 11, {"10", "10", "11"}},  // the floor of the value, then exactly the end
    };
    for (const auto& c : cases) {
        auto label = labelOnScene();
        AnimationUtil::setLabelStepCounter(label, c.from, c.to, 1.5);
        EXPECT_TRUE(label->history.empty()) << "nothing shows before the next frame";
        frames(3, 0.5);
        EXPECT_EQ(label->history, c.shown);
        // The third frame shows the end, but the counter is still registered; the fourth removes
        // it without writing the text again.
        EXPECT_TRUE(AnimationUtil::hasLabelStepCounter(label));
        frames(1, 0.5);
        EXPECT_FALSE(AnimationUtil::hasLabelStepCounter(label)) << "ends on the fourth frame";
        EXPECT_FALSE(label->hasAttribute(AnimationUtil::kCounterEntry));
        EXPECT_EQ(label->history.size(), 3u);
    }
    EXPECT_EQ(director().getScheduler().size(), 0u);
}

TEST_F(AnimationUtilTest, EqualAmountsLeaveTheText) {
    auto label = labelOnScene("1,000");
    AnimationUtil::setLabelStepCounter(label, 1000, 1000);
    frames(5);
    EXPECT_EQ(label->text, "1,000");
    EXPECT_TRUE(label->history.empty());
    EXPECT_FALSE(AnimationUtil::hasLabelStepCounter(label));
}

// The first 1,000 comes from the old counter, the second is 500 + 500 from the new one. If the old
// one still ran, its 2,000 would be in the history too.
TEST_F(AnimationUtilTest, ASecondCounterReplacesTheFirst) {
    auto label = labelOnScene();
    AnimationUtil::setLabelStepCounter(label, 0, 3000, 1.5);
    frames(1, 0.5);
    AnimationUtil::setLabelStepCounter(label, 500, 1500, 1.0);
    frames(2, 0.5);
    EXPECT_EQ(label->history, (std::vector<std::string>{"1,000", "1,000", "1,500"}));
    frames(3, 0.5);
    EXPECT_EQ(label->text, "1,500");
    EXPECT_EQ(director().getScheduler().size(), 0u);
}

TEST_F(AnimationUtilTest, NoDurationOrAFrameOfNoTimeShowsTheEndAtOnce) {
    auto label = labelOnScene();
    AnimationUtil::setLabelStepCounter(label, 0, 2500, 0);
    EXPECT_EQ(label->text, "2,500");
    AnimationUtil::setLabelStepCounter(label, 0, 100, -1);
    EXPECT_EQ(label->text, "100");
    EXPECT_EQ(director().getScheduler().size(), 0u);

    AnimationUtil::setLabelStepCounter(label, 0, 4000, 2);
    // No time passes, so the counter could not move forward by itself; it goes to the end instead,
    // and the next frame removes it.
    frames(1, 0.0);
    EXPECT_EQ(label->text, "4,000");
    frames(1, 0.0);
    EXPECT_FALSE(AnimationUtil::hasLabelStepCounter(label));
}

TEST_F(AnimationUtilTest, ACounterNeverOutlivesItsLabel) {
    auto label = labelOnScene();
    AnimationUtil::setLabelStepCounter(label, 0, 3000, 1.5);
    frames(1, 0.5);
    label->removeFromParent(false);  // leaves the scene, still alive
    frames(3, 0.5);
    EXPECT_EQ(label->text, "1,000") << "keeps the number it showed";
    EXPECT_FALSE(AnimationUtil::hasLabelStepCounter(label));

    std::weak_ptr<TestLabel> gone;
    {
        auto other = labelOnScene();
        gone = other;
        AnimationUtil::setLabelStepCounter(other, 0, 3000, 1.5);
        other->removeFromParent();
    }
    // The test holds no owner any more, so the label can only be gone if the scheduled counter
    // does not keep it alive; the counter then has to clear itself away within the next frame.
    EXPECT_TRUE(gone.expired());
    frames(1, 0.5);
    EXPECT_EQ(director().getScheduler().size(), 0u);
    AnimationUtil::stopLabelStepCounter(nullptr);
}

TEST_F(AnimationUtilTest, StopKeepsTheShownNumber) {
    auto label = labelOnScene();
    AnimationUtil::setLabelStepCounter(label, 0, 3000, 1.5);
    frames(1, 0.5);
    AnimationUtil::stopLabelStepCounter(label);
    frames(2, 0.5);
    EXPECT_EQ(label->text, "1,000");
    EXPECT_EQ(director().getScheduler().size(), 0u);
}

TEST_F(AnimationUtilTest, EntranceGrowsTheLayoutWhileItFadesIn) {
    auto scene = runScene();
    auto panel = engine::Node::create();
    auto root = engine::Node::create();
    panel->addChild(root);
    scene->addChild(panel);
    panel->setScale(0.8);
    // The scale of 0.8 set before is not kept: the entrance runs from 0.4 to 1.0. The fade is done
    // after 30 frames (0.5 s), the growth after 48 (0.8 s), which is why the scale is checked in
    // between.
    AnimationUtil::EnterScale(panel, root);
    EXPECT_DOUBLE_EQ(panel->getScale(), 0.4);
    EXPECT_EQ(root->getOpacity(), 0);
    frames(30, 1.0 / 60);
    EXPECT_EQ(root->getOpacity(), 255);
    EXPECT_NE(panel->getScale(), 1.0);
    frames(18, 1.0 / 60);
    EXPECT_DOUBLE_EQ(panel->getScale(), 1.0);
    EXPECT_EQ(panel->getNumberOfRunningActions(), 0u);

    auto popup = engine::Node::create();
    scene->addChild(popup);
    AnimationUtil::EnterScalePopup(popup);
    EXPECT_EQ(popup->getOpacity(), 0);
    frames(48, 1.0 / 60);
    EXPECT_EQ(popup->getOpacity(), 255);
    EXPECT_DOUBLE_EQ(popup->getScale(), 1.0);
}

TEST_F(AnimationUtilTest, ExitShrinksThenCalls) {
    auto scene = runScene();
    auto node = engine::Node::create();
    scene->addChild(node);
    int called = 0;
    AnimationUtil::ExitScale(node, 0.3, [&] { ++called; });
    // 0.3 s is 18 frames of 1/60 s, so one frame short of the end nothing may have been called.
    frames(17, 1.0 / 60);
    EXPECT_EQ(called, 0);
    EXPECT_GT(node->getScale(), 0.0);
    frames(1, 1.0 / 60);
    EXPECT_EQ(called, 1);
    EXPECT_DOUBLE_EQ(node->getScale(), 0.0);
}

TEST_F(AnimationUtilTest, CoinFliesAlongItsCurveToTheGoldLabelsWorldPosition) {
    auto scene = runScene();
    auto holder = engine::Node::create();
    holder->setPosition(40, 60);
    scene->addChild(holder);
    auto start = engine::Node::create();
    start->setPosition(60, 40);  // world (100, 100)
    holder->addChild(start);
    auto bar = engine::Node::create();
    bar->setPosition(500, 580);
    bar->setScale(2);
    scene->addChild(bar);
    auto gold = engine::Node::create();
    gold->setPosition(50, 10);  // world (600, 600)
    bar->addChild(gold);

    for (bool right : {true, false}) {
        // A draw of n from 1 to 30 becomes a delay of (30 - n) / 100 s: 20 gives 0.10, 1 gives
        // 0.29 and 30 gives 0.
        AnimationUtil::setRandomSource([](std::int64_t, std::int64_t) { return 20; });  // d = 0.10 s
        auto coin = engine::Sprite::create("coin.png");
        if (right) {
            AnimationUtil::rightMoveTo(1, coin, start, gold, 30);
        } else {
            AnimationUtil::leftMoveTo(1, coin, start, gold, 30);
        }
        EXPECT_EQ(coin->getParent(), scene.get());
        EXPECT_EQ(coin->getLocalZOrder(), AnimationUtil::kCoinZOrder);
        EXPECT_EQ(coin->getPosition(), engine::Vec2(100, 130));
        EXPECT_DOUBLE_EQ(coin->getRotation(), -45);
        EXPECT_DOUBLE_EQ(coin->getScale(), 0.8);

        frames(6, 0.1 / 6);  // the start delay
        EXPECT_EQ(coin->getPosition(), engine::Vec2(100, 130));
        frames(30, 1.0 / 60);  // half way
        // The control points lie 200 to either side of the start and 100 above it: x is 100 - 200
        // = -100 or 100 + 200 = 300, y is 130 + 100 = 230. The left flight uses the same two in
        // the other order.
        const engine::Vec2 c1 = right ? engine::Vec2(-100, 230) : engine::Vec2(300, 230);
        const engine::Vec2 c2 = right ? engine::Vec2(300, 230) : engine::Vec2(-100, 230);
        const engine::Vec2 mid = engine::BezierTo::point({100, 130}, c1, c2, {600, 600}, 0.5);
        EXPECT_NEAR(coin->getPositionX(), mid.x, 1e-6);
        EXPECT_NEAR(coin->getPositionY(), mid.y, 1e-6);
        frames(29, 1.0 / 60);
        EXPECT_EQ(coin->getParent(), scene.get()) << "still flying just before the end";
        frames(1, 1.0 / 60);
        EXPECT_EQ(coin->getParent(), nullptr) << "removed when it arrives, d + 1.0 s after the call";
        EXPECT_EQ(coin->getPosition(), engine::Vec2(600, 600));
        EXPECT_DOUBLE_EQ(coin->getRotation(), -600);
    }
}

TEST_F(AnimationUtilTest, CoinDelaysSpanZeroToTwentyNineHundredths) {
    AnimationUtil::setRandomSource([](std::int64_t lo, std::int64_t) { return lo; });
    EXPECT_DOUBLE_EQ(AnimationUtil::coinDelay(), 0.29);
    AnimationUtil::setRandomSource([](std::int64_t, std::int64_t hi) { return hi; });
    EXPECT_DOUBLE_EQ(AnimationUtil::coinDelay(), 0.0);
    AnimationUtil::setRandomSource([](std::int64_t, std::int64_t) { return 1000; });  // out of range: clamped
    EXPECT_DOUBLE_EQ(AnimationUtil::coinDelay(), 0.0);
}

TEST_F(AnimationUtilTest, NoTargetNoFlight) {
    auto scene = runScene();
    auto start = engine::Node::create();
    scene->addChild(start);
    auto coin = engine::Sprite::create("coin.png");
    AnimationUtil::rightMoveTo(1, coin, start, nullptr, 30);
    EXPECT_EQ(coin->getParent(), nullptr);
}

TEST_F(AnimationUtilTest, FlyToBouncesTheTargetAfterTheLastPicture) {
    auto scene = runScene();
    auto start = engine::Node::create();
    start->setPosition(100, 100);
    auto target = engine::Node::create();
    target->setPosition(600, 600);
    scene->addChild(start);
    scene->addChild(target);
    // The middle draw, 15, gives the three pictures the same delay of 0.15 s. They are gone after
    // about 69 frames, so at frame 80 the two nodes remain and the target is in its bounce.
    AnimationUtil::setRandomSource([](std::int64_t lo, std::int64_t hi) { return (lo + hi) / 2; });
    AnimationUtil::flyTo("coin.png", 3, start, target);
    EXPECT_EQ(scene->getChildrenCount(), 5u);
    frames(80, 1.0 / 60);  // d = 0.15 s, then 1 s
    EXPECT_EQ(scene->getChildrenCount(), 2u);
    EXPECT_NE(target->getPositionY(), 600.0) << "bouncing";
    frames(30, 1.0 / 60);
    EXPECT_NEAR(target->getPositionY(), 600.0, 1e-9);
}

} // namespace
