// The coin widgets and the coin flight every reward screen runs: the game's
// own coin layouts, a running scene with a gold label, no start delay for
// the coins unless a test draws one, and the sounds played.

#include "app/LogCapture.h"

#include "app/data/ConfigDataCenter.h"
#include "app/game/component/CoinFlight.h"
#include "app/game/component/CoinsAnimationNode.h"
#include "app/game/util/AnimationUtil.h"
#include "app/game/util/AudioManager.h"
#include "app/game/util/GoldLabel.h"
#include "engine/action/BezierTo.h"
#include "engine/asset/FileUtils.h"
#include "engine/asset/LayoutReader.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Stage.h"
#include "support/SoundLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

namespace {

using app::CoinFlight;
using app::CoinsAnimationNode;
using engine::Vec2;

// Coins are followed from the outside: collect() scans the scene for coins it has not met, run()
// does so after each frame, and the tests judge the recorded time, place and final state. The
// elapsed clock advances in run() alone, so stepping the stage directly leaves it behind.
class CoinFlightTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::reset();
        engine::FileUtils::reset();
        engine::LayoutReader::reset();
        engine::FileUtils::instance().setPopupNotify(false);
        engine::FileUtils::instance().addSearchPath(std::string(SLOTS_RUNTIME_RES_DIR) + "/");
        engine::FileUtils::instance().addSearchPath(std::string(SLOTS_RUNTIME_RES_DIR) + "/ui/");
        sounds = std::make_unique<testsupport::SoundLog>();
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
        stage.stepFrames(1);

        // A screen: its panel holds a button at world (300, 200); the gold
        // label sits at world (600, 600).
        panel = engine::Node::create();
        // The panel stays at the origin, so the button's world position is the box plus the
        // button: 100 + 200 = 300 and 50 + 150 = 200. The box in between makes local and world
        // positions differ, so a flight that mixed them up would start at the wrong place.
        scene->addChild(panel);
        auto box = engine::Node::create();
        box->setPosition(100, 50);
        panel->addChild(box);
        start = engine::Node::create();
        start->setPosition(200, 150);
        box->addChild(start);
        gold = engine::Node::create();
        gold->setPosition(600, 600);
        scene->addChild(gold);
        app::GoldLabel::set(gold);
        // A higher draw means a shorter wait: the draws 10 and 25 further down give 0.20 s and
        // 0.05 s. Answering with the top of the range therefore removes the wait, and the two
        // coins of a wave move in step.
        app::AnimationUtil::setRandomSource([](std::int64_t, std::int64_t hi) { return hi; });  // no start delay
    }
    // The random source, the gold label, the director and the asset caches are reached through
    // static calls and outlive the fixture. What is not put back here would still be in force in
    // the next test.
    void TearDown() override {
        app::AnimationUtil::setRandomSource({});
        app::GoldLabel::set(nullptr);
        engine::Director::reset();
        sounds.reset();
        app::ConfigDataCenter::clearAll();
        engine::LayoutReader::reset();
        engine::FileUtils::reset();
    }

    // Every flying coin on the scene not seen before, with when and where it
    // was first seen.
    void collect() {
        for (const auto& child : scene->getChildren()) {
            // The cast filters out the panel and the label, which are children of the same scene.
            // A coin already in seenSet is skipped, so its time and start position stay those of
            // the first sighting.
            auto coin = std::dynamic_pointer_cast<CoinsAnimationNode>(child);
            if (!coin || seenSet.count(coin.get())) continue;
            seenSet.insert(coin.get());
            seen.push_back({coin, elapsed, coin->getPosition()});
        }
    }
    // One frame at a time, with a scan after each: a longer step would record a coin late and
    // already some way along its curve.
    void run(double seconds) {
        for (int i = stage.framesFor(seconds); i > 0; --i) {
            stage.stepFrames(1);
            elapsed += stage.getDeltaTime();
            collect();
        }
    }
    // Counts direct children of the scene, which is where the flying coins live. The shine is the
    // same class but hangs beside the start button, so it does not count here.
    std::size_t coinsOnScene() const {
        return static_cast<std::size_t>(std::count_if(scene->getChildren().begin(), scene->getChildren().end(),
                                                      [](const engine::Node::Ptr& n) {
                                                          return std::dynamic_pointer_cast<CoinsAnimationNode>(n) != nullptr;
                                                      }));
    }
    std::size_t flyCoinSounds() const {
        const auto ids = sounds->effectIds();
        return static_cast<std::size_t>(std::count(ids.begin(), ids.end(), app::AudioManager::kFlyCoinsId));
    }

    // The shared pointer keeps a coin alive after it has landed and left the scene, so its last
    // position and missing parent can still be read.
    struct Seen {
        std::shared_ptr<CoinsAnimationNode> coin;
        double at;
        Vec2 from;
    };

    engine::Stage stage;
    std::shared_ptr<engine::Scene> scene;
    engine::Node::Ptr panel, start, gold;
    std::unique_ptr<testsupport::SoundLog> sounds;
    std::vector<Seen> seen;
    // Addresses used as identities, without ownership. They stay unique as long as the coins are
    // alive, so clear this set together with seen once the old coins are gone, and leave it alone
    // while they still fly.
    std::set<const engine::Node*> seenSet;
    double elapsed = 0;
    apptest::LogCapture log;
};

// Each row gives a widget's settings, the last frame of its opening play and whether that play
// loops. The timeline appears when the node enters the scene, which is why it is checked both
// before and after addChild.
TEST_F(CoinFlightTest, TheThreeCoinWidgetsPlayTheirFrameRanges) {
    struct Case {
        core::Value config;
        int idle;
        bool loop;
    } cases[] = {
        {CoinsAnimationNode::flyingCoin(), 60, true},
        {CoinsAnimationNode::shine(), 200, false},
        {CoinsAnimationNode::bigCoin(), 120, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.config.getString("res_path"));
        auto node = CoinsAnimationNode::create(c.config);
        ASSERT_TRUE(node->getResourceNode());
        EXPECT_EQ(node->getContentSize(), node->getResourceNode()->getContentSize());
        EXPECT_FALSE(node->getTimeline()) << "nothing plays before it enters the scene";
        scene->addChild(node);
        auto timeline = node->getTimeline();
        ASSERT_TRUE(timeline);
        EXPECT_EQ(timeline->getTag(), 100101);
        EXPECT_EQ(timeline->getStartFrame(), 0);
        EXPECT_EQ(timeline->getEndFrame(), c.idle);
        EXPECT_EQ(timeline->isLooping(), c.loop);
        // At 60 frames a second this is 306 frames. The single play of 200 frames is long over,
        // while loops of 60 and 120 frames are somewhere in the middle of a round, so the current
        // frame tells the two kinds apart.
        stage.stepSeconds(5.1);
        EXPECT_EQ(timeline->getCurrentFrame() == c.idle, !c.loop) << "a single play stays on its last frame";

        // Entering again starts over on one new timeline.
        node->removeFromParent();
        scene->addChild(node);
        EXPECT_NE(node->getTimeline(), timeline);
        // One running action proves that the earlier timeline was stopped on leaving and not left
        // to run beside the new one.
        EXPECT_EQ(node->getResourceNode()->getNumberOfRunningActions(), 1u);
        node->removeFromParent();
    }

    // Only the big coin has a closing play: it rises once and stays up.
    auto big = CoinsAnimationNode::create(CoinsAnimationNode::bigCoin());
    scene->addChild(big);
    big->playFly();
    EXPECT_EQ(big->getTimeline()->getStartFrame(), 120);
    EXPECT_EQ(big->getTimeline()->getEndFrame(), 241);
    EXPECT_FALSE(big->getTimeline()->isLooping());
    // Frames 120 to 241 take about two seconds at 60 frames a second, so three seconds reach the
    // end.
    stage.stepSeconds(3);
    EXPECT_EQ(big->getTimeline()->getCurrentFrame(), 241);
    auto coin = CoinsAnimationNode::create(CoinsAnimationNode::flyingCoin());
    scene->addChild(coin);
    coin->playFly();
    EXPECT_EQ(coin->getTimeline()->getEndFrame(), 60) << "no end frame: playFly leaves it alone";

    // The failure must come as an exception whose text names the layout. FAIL() catches the case
    // where create() returns normally.
    try {
        CoinsAnimationNode::create(core::Value::record({{"res_path", "jinbisouji/missing"}}));
        FAIL() << "a layout that does not load stops the creation";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("jinbisouji/missing"), std::string::npos) << e.what();
    }
}

// Coins come in pairs, so 12 coins are 6 waves and 16 coins are 8. The slowest case throws its
// last wave at 7 * 0.4 = 2.8 s and a flight takes about one second, so four seconds see every coin
// land.
TEST_F(CoinFlightTest, EachWaveThrowsAPairFromTheRaisedStartToTheGoldLabel) {
    struct Case {
        const char* screen;
        std::size_t coins;
        double spacing;
        double offsetY;
    } cases[] = {
        {"DailyBonusPanel", 12, 0.3, 30},
        {"CollectBonusPanel", 16, 0.4, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        // All three are reset together: dropping seen frees the landed coins, and a new coin could
        // get an old address that seenSet would still reject.
        seen.clear();
        seenSet.clear();
        elapsed = 0;
        start->setVisible(false);  // a hidden start still gives its position
        CoinFlight::fly(panel, start, *CoinFlight::settingsFor(c.screen));
        // The first wave leaves inside fly() itself. Scanning before any frame runs records it at
        // time 0 and still on its start point.
        collect();
        run(4);
        ASSERT_EQ(seen.size(), c.coins);
        const Vec2 s{300, 200 + c.offsetY};
        for (std::size_t i = 0; i < seen.size(); ++i) {
            // Integer division turns the coin number into its wave: coins 4 and 5 give wave 2, due
            // at 0.6 s with a spacing of 0.3.
            const double wave = static_cast<double>(i / 2);
            // A wave can start only on a frame, so it may be off by one frame; the tiny extra
            // absorbs the rounding from adding up frame times.
            EXPECT_NEAR(seen[i].at, wave * c.spacing, 1.0 / 60 + 1e-9) << "coin " << i;
            EXPECT_EQ(seen[i].from, s) << "coin " << i;
            EXPECT_EQ(seen[i].coin->getConfig().getString("res_path"), CoinsAnimationNode::kFlyingCoin);
            EXPECT_EQ(seen[i].coin->getPosition(), gold->getWorldPosition()) << "it landed on the gold label";
            EXPECT_EQ(seen[i].coin->getParent(), nullptr) << "and went";
        }
        EXPECT_EQ(coinsOnScene(), 0u);
    }
}

// First the look and path of one pair without any wait, then a second pair with a wait of its own
// for each coin.
TEST_F(CoinFlightTest, AWaveIsAPairOnMirroredCurvesThatSpinWhileTheyFly) {
    CoinFlight::flyWave(start, 30);
    collect();
    ASSERT_EQ(seen.size(), 2u);
    for (const auto& s : seen) {
        EXPECT_EQ(s.coin->getLocalZOrder(), app::AnimationUtil::kCoinZOrder);
        EXPECT_DOUBLE_EQ(s.coin->getRotation(), -45);
        EXPECT_DOUBLE_EQ(s.coin->getScale(), 0.8);
        ASSERT_TRUE(s.coin->getTimeline());
        EXPECT_TRUE(s.coin->getTimeline()->isLooping());
    }
    run(0.25);
    // A quarter of the way the right curve is out to the left of the start
    // and the left curve to the right, by the same amount.
    const Vec2 s{300, 230}, e{600, 600};
    // The curves share both ends and swap their control points. Here t = 0.25 gives x = 248.4 for
    // the right curve and 360.9 for the left, both at y = 292.0. The match with the coins after
    // 0.25 s also shows that a flight lasts one second at even speed.
    const Vec2 right = engine::BezierTo::point(s, {s.x - 200, s.y + 100}, {s.x + 200, s.y + 100}, e, 0.25);
    const Vec2 left = engine::BezierTo::point(s, {s.x + 200, s.y + 100}, {s.x - 200, s.y + 100}, e, 0.25);
    EXPECT_NEAR(seen[0].coin->getPositionX(), right.x, 1e-6);
    EXPECT_NEAR(seen[0].coin->getPositionY(), right.y, 1e-6);
    EXPECT_NEAR(seen[1].coin->getPositionX(), left.x, 1e-6);
    EXPECT_NEAR(seen[1].coin->getPositionY(), left.y, 1e-6);

    // Each coin draws its own start delay: the two of a wave land apart.
    std::vector<std::int64_t> draws{10, 25};
    app::AnimationUtil::setRandomSource([&](std::int64_t, std::int64_t) {
        const auto r = draws.front();
        draws.erase(draws.begin());
        return r;
    });
    // seenSet is kept on purpose: the first pair is still in flight, and clearing the set would
    // record those two coins again ahead of the new ones.
    seen.clear();
    CoinFlight::flyWave(start, 30);
    collect();
    // With one second of flight the coins land at 1.05 s and 1.20 s. The checks fall at 1.02, 1.07
    // and 1.22 s, before, between and after the two landings.
    run(1.02);
    EXPECT_TRUE(seen[1].coin->getParent()) << "0.05 s delay: still flying";
    EXPECT_TRUE(seen[0].coin->getParent()) << "0.20 s delay: still flying";
    run(0.05);
    EXPECT_FALSE(seen[1].coin->getParent());
    EXPECT_TRUE(seen[0].coin->getParent());
    run(0.15);
    EXPECT_FALSE(seen[0].coin->getParent());
}

// After 0.5 s the waves of 0 and 0.3 s are out, which makes four coins; the third is due at 0.6 s.
// Pending waves depend on the panel, while coins already thrown belong to the scene and finish
// their flight.
TEST_F(CoinFlightTest, WavesStillToComeDieWithTheirPanel) {
    CoinFlight::fly(panel, start, CoinFlight::kReward);
    collect();
    run(0.5);
    EXPECT_EQ(seen.size(), 4u);
    panel->removeFromParent();
    run(3);
    EXPECT_EQ(seen.size(), 4u) << "no wave after the close";
    for (const auto& s : seen) EXPECT_EQ(s.coin->getPosition(), gold->getWorldPosition()) << "the first two waves land";
}

TEST_F(CoinFlightTest, WithoutAGoldLabelTheWavesFlyNothingAndSayNothing) {
    CoinFlight::fly(panel, start, CoinFlight::kReward);
    collect();
    EXPECT_EQ(seen.size(), 2u);
    // Both references have to go, the scene's and the fixture's. The label is then gone for
    // GoldLabel too, which shows that it does not keep the node alive.
    gold->removeFromParent();
    gold.reset();  // the label goes with its scene
    EXPECT_FALSE(app::GoldLabel::get());
    run(2);
    EXPECT_EQ(seen.size(), 2u);
    for (const auto& line : log.lines) EXPECT_NE(line.level, core::LogLevel::Error) << line.text;
    EXPECT_FALSE(CoinFlight::flyWave(start, 30));
    EXPECT_FALSE(CoinFlight::flyWave(nullptr, 30));
}

TEST_F(CoinFlightTest, SoundAndShineFollowTheScreensSettings) {
    struct Case {
        CoinFlight::Settings settings;
        std::size_t sounds;
        bool shine;
        double shineOffset;
    } cases[] = {
        {CoinFlight::kReward, 1, true, 170},
        {CoinFlight::kRewardWithoutShine, 1, false, 0},
        {CoinFlight::kHourlyBonus, 0, true, 180},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shineOffset);
        sounds->clear();
        // fly() hands back the shine node, or nothing when the settings have no shine. The table
        // checks that result along with the number of sounds.
        auto shine = CoinFlight::fly(panel, start, c.settings);
        EXPECT_EQ(flyCoinSounds(), c.sounds);
        ASSERT_EQ(static_cast<bool>(shine), c.shine);
        run(5);
        EXPECT_EQ(flyCoinSounds(), c.sounds) << "once, at the start";
        if (!shine) continue;
        EXPECT_EQ(shine->getParent(), start->getParent());
        EXPECT_EQ(shine->getAnchorPoint(), Vec2(0.5, 0.5));
        // The shine shares the button's parent, so this is a position inside the box: for kReward
        // 150 + 170 = 320, not a world height.
        EXPECT_EQ(shine->getPosition(), Vec2(200, 150 + c.shineOffset));
        EXPECT_EQ(shine->getConfig().getString("res_path"), CoinsAnimationNode::kShine);
        EXPECT_EQ(shine->getTimeline()->getCurrentFrame(), 200) << "played once, it stays on its last frame";
        EXPECT_TRUE(shine->isVisible());
        shine->removeFromParent();
    }
}

TEST_F(CoinFlightTest, TheTenScreensFlyThreeSettings) {
    const auto same = [](const CoinFlight::Settings& a, const CoinFlight::Settings& b) {
        return a.waves == b.waves && a.spacing == b.spacing && a.offsetY == b.offsetY && a.shine == b.shine &&
               a.shineOffsetY == b.shineOffsetY && a.sound == b.sound;
    };
    for (const char* name : {"AdPanel", "DailyBonusPanel", "WheelWinShowLayer", "PigBankUIPanel", "QuestChestPanel",
                             "QuestPanel"}) {
        EXPECT_TRUE(same(*CoinFlight::settingsFor(name), CoinFlight::kReward)) << name;
    }
    for (const char* name : {"ExtraCoinPanel", "ShopPanel", "UnityAdsPanel"}) {
        EXPECT_TRUE(same(*CoinFlight::settingsFor(name), CoinFlight::kRewardWithoutShine)) << name;
    }
    EXPECT_TRUE(same(*CoinFlight::settingsFor("CollectBonusPanel"), CoinFlight::kHourlyBonus));
    // A screen without settings gives an empty result, so a caller has to test it before
    // dereferencing.
    EXPECT_FALSE(CoinFlight::settingsFor("TopBarPanel"));
    // The comparisons above hold whatever the numbers are; these lines pin the numbers themselves.
    // Six waves of two are the 12 coins counted for DailyBonusPanel.
    EXPECT_EQ(CoinFlight::kReward.waves, 6);
    EXPECT_DOUBLE_EQ(CoinFlight::kReward.spacing, 0.3);
    EXPECT_DOUBLE_EQ(CoinFlight::kReward.offsetY, 30);
}

} // namespace
