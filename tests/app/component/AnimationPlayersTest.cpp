/*
 * Plays animation rows and layouts frame by frame on a test scene and checks what is visible from
 * outside: the current timeline, the position of a marker node, the sounds and whether the node is
 * still there. Entering the scene is what starts playback, so settings such as autoplay have to be
 * made before the node is added. A row can hand over to a follow-up row on the same layout, rest
 * on its last frame or remove its node. The simpler players take a layout path in place of a row.
 */
#include "app/component/ComponentFixture.h"

#include "app/game/component/AnimationNode.h"
#include "app/game/component/BaseAnimation.h"
#include "app/game/component/FloatWildAnimation.h"
#include "app/game/component/PopUpAnimationNode.h"
#include "engine/scene/Sprite.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

using app::AnimationNode;
using app::BaseAnimation;
using core::Value;

namespace apptest {
namespace {

class AnimationPlayersTest : public ComponentTest {
protected:
    // The layout moves this node by one unit per timeline frame, so its x reads as the current
    // frame: 28 means frame 28.
    double sparkX(const AnimationNode::Ptr& node) { return node->getNode("spark")->getPositionX(); }
    // Counts the sounds started since the test began, including those that have ended.
    int playedEffects() const {
        int n = 0;
        for (const auto& c : audio->calls())
            n += c.op == "playEffect" ? 1 : 0;
        return n;
    }
};

TEST_F(AnimationPlayersTest, RowKeysAreSixtyFourBit) {
    // The key is the id times 100 plus the action: 8830000 and 1 give 883000001. With id 30000000
    // and action 3 it is 3000000003, beyond the 32-bit limit of 2147483647.
    static_assert(AnimationNode::rowKey(8830000, 1) == 883000001);
    static_assert(AnimationNode::rowKey(30000000, 3) > std::numeric_limits<std::int32_t>::max());
    // Without an action the first row is taken.
    EXPECT_EQ(AnimationNode::create(8830000)->getConf().getInt("id"), 883000001);
    EXPECT_EQ(AnimationNode::create(8830000, 3)->getConf().getInt("id"), 883000003);
}

// Birth (once, speed 2, scale 1.5, with its sound) hands over to idle
// (looping, speed 1, scale 1) at its last frame, on the same layout; the
// owner then swaps in the death row, which plays once and stays.
TEST_F(AnimationPlayersTest, BirthIdleDeathSequence) {
    auto node = AnimationNode::create(8830000);
    auto root = node->getResourceNode();
    ASSERT_TRUE(root);
    // The size is taken from the layout at creation, before the node enters a scene.
    EXPECT_EQ(node->getContentSize().width, 120);
    EXPECT_EQ(root->getAnchorPoint(), engine::Vec2(0, 0));
    scene->addChild(node);

    auto birth = node->getTimeline();
    ASSERT_TRUE(birth);
    EXPECT_EQ(birth->getTag(), 100101);
    EXPECT_DOUBLE_EQ(birth->getTimeSpeed(), 2.0);
    EXPECT_DOUBLE_EQ(root->getScale(), 1.5);
    EXPECT_FALSE(birth->isLooping());
    EXPECT_EQ(playedEffects(), 1);
    EXPECT_GT(node->getMusicHandler(), 0);

    frames(14); // 28 of the segment's 30 frames at speed 2
    EXPECT_EQ(node->getConf().getInt("type"), 1);
    EXPECT_NEAR(sparkX(node), 28, 1e-9);
    // The fifteenth frame reaches timeline frame 30, and the change to the idle row happens within
    // that same step, leaving no frame without an animation.
    frames(1);
    EXPECT_EQ(node->getConf().getInt("type"), 2);
    auto idle = node->getTimeline();
    ASSERT_TRUE(idle);
    EXPECT_NE(idle, birth);
    EXPECT_TRUE(idle->isLooping());
    EXPECT_DOUBLE_EQ(idle->getTimeSpeed(), 1.0);
    EXPECT_DOUBLE_EQ(root->getScale(), 1.0);
    EXPECT_EQ(node->getResourceNode(), root) << "the follow-up row keeps the loaded layout";
    EXPECT_EQ(root->getNumberOfRunningActions(), 1u) << "the birth timeline was replaced";

    frames(75); // two and a half idle passes
    EXPECT_TRUE(node->isRunning());
    // Idle loops inside its own segment, frames 30 to 60, and must not run back into birth or on
    // into death.
    EXPECT_GE(sparkX(node), 30);
    EXPECT_LE(sparkX(node), 60);
    EXPECT_EQ(root->getNumberOfRunningActions(), 1u);

    node->removeFromParent();
    // Death is played by a fresh node created with action 3, not by the one that went through
    // birth and idle.
    auto death = AnimationNode::create(8830000, 3);
    scene->addChild(death);
    frames(40);
    EXPECT_TRUE(death->isRunning()) << "a type-3 row never removes itself";
    // Frame 90 is the end of the timeline; the node rests there instead of jumping back.
    EXPECT_NEAR(sparkX(death), 90, 1e-9);
    EXPECT_FALSE(death->getTimeline()->isLooping());
}

// How a row's end plays out, by id: whether the node leaves its parent,
// whether the over-handler runs (once), and whether the node stays alive
// through its own end step when its parent held the last reference.
TEST_F(AnimationPlayersTest, EndOfRow) {
    struct Case {
        std::int64_t id;
        int framesToRun;
        bool removed;
        int handlerCalls;
    };
    const Case cases[] = {
        {8840000, 30, true, 1},   // type 1, once, no follow-up: leaves by itself
        {8850000, 30, false, 1},  // the same with autoRemoveSelf 1: stays, still reports
        {8860000, 200, false, 0}, // type 1 looping without follow-up: loops on
        {8870000, 60, false, 0},  // type 2 once: rests on its last frame
        {8890000, 100, true, 1},  // unknown segment: the whole timeline, then leaves
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // A weak reference lets the test see whether the node was freed without keeping it alive
        // itself.
        std::weak_ptr<AnimationNode> weak;
        int calls = 0;
        bool aliveInHandler = false;
        {
            auto node = AnimationNode::create(c.id);
            weak = node;
            // The handler refers to locals of this loop pass, so a node that survives has to leave
            // the scene before they go; the end of the loop sees to that.
            node->setAnimationOverCallFunc([&] {
                ++calls;
                aliveInHandler = !weak.expired();
            });
            scene->addChild(node);
        }
        frames(c.framesToRun);
        EXPECT_EQ(calls, c.handlerCalls);
        EXPECT_EQ(weak.expired(), c.removed);
        if (c.handlerCalls > 0) {
            EXPECT_TRUE(aliveInHandler);
        }
        if (auto node = weak.lock()) {
            // A survivor may have stopped only if its timeline does not loop.
            EXPECT_TRUE(node->getTimeline()->isPlaying() || !node->getTimeline()->isLooping());
            node->removeFromParent();
        }
    }
}

TEST_F(AnimationPlayersTest, LeavingTheSceneStopsItsSound) {
    auto node = AnimationNode::create(8840000);
    scene->addChild(node);
    ASSERT_EQ(audio->activeEffects().size(), 1u);
    frames(3);
    node->removeFromParent();
    EXPECT_TRUE(audio->activeEffects().empty());
    // The handle goes back to -1, so a later stop cannot hit some other sound; a playing one has a
    // handle above 0.
    EXPECT_EQ(node->getMusicHandler(), -1);
}

TEST_F(AnimationPlayersTest, ReEnteringRestartsWithOneTimeline) {
    auto node = AnimationNode::create(8860000);
    scene->addChild(node);
    frames(10);
    auto first = node->getTimeline();
    // The same node goes back in, layout and all. If re-entry merely added a timeline, the old one
    // could stay beside it and move the marker twice, which is why the running actions are
    // counted.
    node->removeFromParent(false);
    scene->addChild(node);
    auto second = node->getTimeline();
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_EQ(node->getResourceNode()->getNumberOfRunningActions(), 1u);
    frames(1);
    // Continuing from before would put the marker near 40, so a value below 35 proves the restart.
    EXPECT_LT(sparkX(node), 35) << "the idle segment starts over from frame 30";
}

TEST_F(AnimationPlayersTest, AutoPlayOffWaitsForPlay) {
    auto node = AnimationNode::create(8830000);
    // Has to come before the node is added, since entering the scene would start the row and its
    // sound.
    node->setAutoPlay(false);
    scene->addChild(node);
    EXPECT_FALSE(node->getTimeline());
    EXPECT_EQ(playedEffects(), 0);
    node->play_();
    ASSERT_TRUE(node->getTimeline());
    EXPECT_EQ(playedEffects(), 1);
}

TEST_F(AnimationPlayersTest, MissingRowOrLayout) {
    // The capture must exist before the node is created, because the message is logged during
    // creation.
    LogCapture log;
    auto empty = AnimationNode::create(1234);
    EXPECT_TRUE(log.contains(">>>>>>> create AnimationNode: id:1234, action:1"));
    // A missing row is tolerated: the node is empty, has no size and plays nothing, yet can be
    // added to a scene. A missing layout throws.
    EXPECT_TRUE(empty->getConf().isAbsent());
    EXPECT_EQ(empty->getChildrenCount(), 0u);
    EXPECT_EQ(empty->getContentSize().width, 0);
    scene->addChild(empty);
    frames(5);
    EXPECT_EQ(empty->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(playedEffects(), 0);

    // Written out instead of using EXPECT_THROW because the message is compared too, letter for
    // letter with its spelling.
    try {
        AnimationNode::create(8880000);
        FAIL() << "a missing layout must fail the construction";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "AnimationNode:createResoueceNode() - load resouce node from file "
                               "\"animation/NoSuchEffect.csb\" failed");
    }
}

TEST_F(AnimationPlayersTest, BaseAnimationPlaysOnlyWithAutoPlayTrue) {
    auto looping = BaseAnimation::create("animation/EffectBurst.csb");
    EXPECT_EQ(looping->getName(), "BaseAnimation");
    scene->addChild(looping);
    ASSERT_TRUE(looping->getTimeline());
    EXPECT_TRUE(looping->getTimeline()->isLooping());
    frames(200);
    EXPECT_TRUE(looping->getTimeline()->isPlaying());

    // Once arguments are given, only the boolean true starts playback: false, a missing key and
    // the number 1 all leave the layout still. With no arguments at all it plays, as above.
    for (const Value& args : {Value::record({{"autoPlay", false}}), Value::record({{"other", 1}}),
                              Value::record({{"autoPlay", 1}})}) {
        SCOPED_TRACE(args.dump());
        // The path works with or without its extension.
        auto still = BaseAnimation::create("animation/EffectBurst", "Still", args);
        EXPECT_EQ(still->getName(), "Still");
        scene->addChild(still);
        frames(5);
        EXPECT_FALSE(still->getTimeline());
        EXPECT_EQ(still->getNode("spark")->getPositionX(), 0);
    }

    EXPECT_THROW(BaseAnimation::create("animation/Nope.csb"), std::runtime_error);
}

TEST_F(AnimationPlayersTest, PopUpPlaysOnceOnEachEntry) {
    auto popup = app::PopUpAnimationNode::create("animation/EffectBurst.csb");
    scene->addChild(popup);
    // Longer than the 90 frames of the timeline, to show that the popup stays on the last one and
    // does not loop.
    frames(120);
    auto timeline = popup->getTimeline();
    ASSERT_TRUE(timeline);
    EXPECT_FALSE(timeline->isLooping());
    EXPECT_EQ(timeline->getCurrentFrame(), 90);
    popup->removeFromParent();
    scene->addChild(popup);
    // Read before another frame runs, so 0 means that entering alone has rewound the animation.
    EXPECT_EQ(popup->getTimeline()->getCurrentFrame(), 0);
}

TEST_F(AnimationPlayersTest, FloatWildStacksItsLayers) {
    auto panel = app::FloatWildAnimation::create();
    auto bgHolder = panel->getNode("panel_bg_ani");
    auto holder = panel->getNode("panel_ani");
    ASSERT_TRUE(bgHolder && holder);
    // Order matters here: the still picture is child 0 and the background animation child 1, so
    // the animation lies above the picture.
    ASSERT_EQ(bgHolder->getChildrenCount(), 2u);
    auto picture = std::dynamic_pointer_cast<engine::Sprite>(bgHolder->getChildren()[0]);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->getSpriteFrameName(), "float_wild_bg0026.png");
    EXPECT_EQ(picture->getPosition(), engine::Vec2(100, 150));
    EXPECT_EQ(bgHolder->getChildren()[1]->getName(), "FloatWildBgAniNode");
    auto wild = holder->getChildByName("FloatWildAniNode");
    ASSERT_TRUE(wild);
    EXPECT_EQ(wild->getPosition(), engine::Vec2(50, 150));
    EXPECT_DOUBLE_EQ(wild->getScale(), 0.9);
    scene->addChild(panel);
    // The cast is unchecked and relies on the node being a BaseAnimation. Its timeline is looked
    // for only now, because nested animations also start when the panel enters the scene.
    EXPECT_TRUE(std::static_pointer_cast<BaseAnimation>(wild)->getTimeline());
}

} // namespace
} // namespace apptest
