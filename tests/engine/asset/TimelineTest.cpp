#include "engine/ui/UiFixture.h"

#include "engine/asset/ActionTimeline.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"

#include <stdexcept>

using namespace engine;

class TimelineTest : public uitest::UiTest {
protected:
    std::shared_ptr<Node> root;
    std::shared_ptr<Node> star, spark;
    std::shared_ptr<ImageView> light;
    std::shared_ptr<ActionTimeline> timeline;
    int passes = 0;

    void SetUp() override {
        UiTest::SetUp();
        root = LayoutReader::instance().createNode("Anim.csb");
        ASSERT_TRUE(root);
        scene->addChild(root);
        star = root->getChildByName("star");
        spark = star->getChildByName("spark");
        light = std::dynamic_pointer_cast<ImageView>(root->getChildByName("light"));
        timeline = LayoutReader::instance().createTimeline("Anim.csb");
        ASSERT_TRUE(timeline);
        timeline->setTag(ActionTimeline::kLayoutTimelineTag);
        root->runAction(timeline);
        timeline->setLastFrameCallFunc([this] { ++passes; });
    }
};

TEST_F(TimelineTest, ReadsTheLayoutsTimeline) {
    EXPECT_EQ(timeline->getDurationFrames(), 120);
    EXPECT_EQ(timeline->getFrameRate(), 60);
    EXPECT_EQ(root->getActionByTag(100101), timeline);
    // A track whose node is not in the tree is reported and skipped.
    EXPECT_NE(std::find_if(logged.begin(), logged.end(),
                           [](const std::string& l) { return l.find("missing/node") != std::string::npos; }),
              logged.end());
}

TEST_F(TimelineTest, WholeTimelineOnceBlendsAndStaysOnTheLastFrame) {
    ASSERT_TRUE(timeline->gotoFrameAndPlay(0, false));
    EXPECT_EQ(star->getPosition(), Vec2(0, 0));
    EXPECT_FALSE(star->isVisible());
    EXPECT_EQ(star->getOpacity(), 0);
    frames(15);
    EXPECT_EQ(timeline->getCurrentFrame(), 15);
    EXPECT_EQ(star->getPosition(), Vec2(15, 30));
    EXPECT_TRUE(star->isVisible());      // visibility steps at frame 10
    EXPECT_EQ(star->getOpacity(), 0);    // a stepped key holds until the next
    EXPECT_DOUBLE_EQ(spark->getRotation(), 45);
    frames(15);
    EXPECT_EQ(star->getOpacity(), 255);
    frames(30);
    EXPECT_EQ(star->getPosition(), Vec2(60, 120));
    EXPECT_EQ(spark->getScaleX(), 3);
    EXPECT_EQ(spark->getScaleY(), 2);
    frames(30);
    EXPECT_EQ(light->getColor(), Color3(180, 90, 45));
    EXPECT_EQ(light->getPicture(), (Picture{"wild.png", true}));
    frames(30);
    EXPECT_EQ(passes, 1);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(star->getPosition(), Vec2(0, 0));
    frames(60);
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(timeline->getCurrentFrame(), 120);
    timeline->resume();  // a finished pass stays finished
    frames(5);
    EXPECT_EQ(passes, 1);
    // Still on the node, so it can be found and played again.
    EXPECT_EQ(root->getActionByTag(ActionTimeline::kLayoutTimelineTag), timeline);
}

TEST_F(TimelineTest, SegmentAndRangePlayOnlyTheirFrames) {
    ASSERT_TRUE(timeline->play("idle", false));
    EXPECT_EQ(star->getPosition(), Vec2(60, 120));
    frames(30);
    EXPECT_EQ(star->getPosition(), Vec2(30, 60));
    frames(30);
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(star->getPosition(), Vec2(0, 0));

    EXPECT_FALSE(timeline->play("nope", true));
    EXPECT_FALSE(timeline->gotoFrameAndPlay(50, 40, false));  // reversed
    EXPECT_FALSE(timeline->gotoFrameAndPlay(500, 600, false));

    // [30, 90]: 60 frames a pass; an end past the timeline is clamped.
    ASSERT_TRUE(timeline->gotoFrameAndPlay(30, 90, false));
    EXPECT_EQ(star->getPosition(), Vec2(30, 60));
    frames(59);
    EXPECT_EQ(passes, 1);
    frames(1);
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(star->getPosition(), Vec2(30, 60));  // frame 90 mirrors frame 30
    ASSERT_TRUE(timeline->gotoFrameAndPlay(100, 1000, false));
    EXPECT_EQ(timeline->getEndFrame(), 120);
}

TEST_F(TimelineTest, LoopCallsTheLastFrameCallbackEveryPass) {
    ASSERT_TRUE(timeline->play("enter", true));
    frames(60 * 3 + 30);
    EXPECT_EQ(passes, 3);
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
    EXPECT_EQ(star->getPosition(), Vec2(30, 60));
}

TEST_F(TimelineTest, SpeedScalesTime) {
    timeline->setTimeSpeed(2);
    ASSERT_TRUE(timeline->gotoFrameAndPlay(0, 60, true));
    frames(15);
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
    frames(15);
    EXPECT_EQ(passes, 1);
    timeline->setTimeSpeed(0.5);
    frames(60);
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
    timeline->setTimeSpeed(-1);  // holds
    frames(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
}

TEST_F(TimelineTest, StopsWithTheNodesActionsAndTheNode) {
    ASSERT_TRUE(timeline->gotoFrameAndPlay(0, true));
    frames(10);
    root->stopAllActions();
    EXPECT_FALSE(root->getActionByTag(ActionTimeline::kLayoutTimelineTag));
    const Vec2 held = star->getPosition();
    frames(30);
    EXPECT_EQ(star->getPosition(), held);

    // Removing the node from the last-frame callback ends the timeline cleanly.
    auto again = LayoutReader::instance().createTimeline("Anim");
    root->runAction(again);
    again->gotoFrameAndPlay(0, 5, true);
    int calls = 0;
    again->setLastFrameCallFunc([&] {
        ++calls;
        root->removeFromParent();
    });
    frames(20);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimelineTest, CallbackMayReplayAndMayThrow) {
    // A follow-up plays a different range from the callback of the first.
    timeline->setLastFrameCallFunc([this] {
        ++passes;
        if (passes == 1) timeline->play("idle", true);
        if (passes == 3) throw std::runtime_error("bad handler");
    });
    ASSERT_TRUE(timeline->play("enter", false));
    frames(60);
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(timeline->getStartFrame(), 60);
    frames(120);
    EXPECT_EQ(passes, 3);
    EXPECT_TRUE(timeline->isPlaying());  // the failure is logged, the loop goes on
    frames(60);
    EXPECT_EQ(passes, 4);
}

TEST_F(TimelineTest, AFollowUpWithTheSameTagTakesOver) {
    ASSERT_TRUE(timeline->play("enter", true));
    std::shared_ptr<ActionTimeline> next;
    timeline->setLastFrameCallFunc([&] {
        next = LayoutReader::instance().createTimeline("Anim.csb");
        next->setTag(ActionTimeline::kLayoutTimelineTag);
        root->runAction(next);
        next->play("idle", false);
    });
    frames(60);
    ASSERT_TRUE(next);
    EXPECT_TRUE(timeline->isCancelled());
    EXPECT_EQ(root->getActionByTag(ActionTimeline::kLayoutTimelineTag), next);
    frames(30);
    EXPECT_EQ(star->getPosition(), Vec2(30, 60));  // only the follow-up moves the star
    // Untagged timelines are left alone.
    auto free = LayoutReader::instance().createTimeline("Anim.csb");
    root->runAction(free);
    EXPECT_FALSE(next->isCancelled());
}

TEST_F(TimelineTest, PlayBeforeRunAndPauseOnAFrame) {
    auto t = LayoutReader::instance().createTimeline("Anim.csb");
    root->stopAllActions();
    ASSERT_TRUE(t->gotoFrameAndPlay(60, 120, false));
    root->runAction(t);
    EXPECT_EQ(star->getPosition(), Vec2(60, 120));
    t->gotoFrameAndPause(30);
    frames(20);
    EXPECT_EQ(t->getCurrentFrame(), 30);
    EXPECT_EQ(star->getPosition(), Vec2(30, 60));
    ASSERT_TRUE(t->gotoFrameAndPlay(0, 120, false));
    frames(10);
    t->pause();
    frames(10);
    EXPECT_EQ(t->getCurrentFrame(), 10);
    t->resume();
    frames(10);
    EXPECT_EQ(t->getCurrentFrame(), 20);
}

TEST_F(TimelineTest, AHugeStepOnAShortLoopDoesNotStall) {
    ASSERT_TRUE(timeline->gotoFrameAndPlay(0, 1, true));
    director().drawFrame(1e6);
    EXPECT_EQ(passes, ActionTimeline::kMaxPassesPerStep);
    ASSERT_TRUE(timeline->gotoFrameAndPlay(7, 7, true));
    passes = 0;
    frames(3);
    EXPECT_EQ(passes, 3);  // a one-frame loop: one pass per step
}

TEST_F(TimelineTest, ExtremeFramesAndRatesStaySane) {
    auto extreme = LayoutReader::instance().createNode("Extreme");
    ASSERT_TRUE(extreme);
    scene->addChild(extreme);
    auto t = LayoutReader::instance().createTimeline("Extreme");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getFrameRate(), 60);  // a rate of 0 would stall time
    extreme->runAction(t);
    ASSERT_TRUE(t->play("all", true));  // clamped to [0, duration]
    EXPECT_EQ(t->getStartFrame(), 0);
    frames(3);
    auto n = extreme->getChildByName("n");
    EXPECT_GE(n->getPositionX(), 5);
    EXPECT_LE(n->getPositionX(), 5.0001);
    EXPECT_EQ(n->getOpacity(), 255);
}
