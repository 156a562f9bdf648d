/*
 * Covers two helpers: UserDefault, which keeps named settings in a file, and
 * Tools::runFunWithDelay, which runs a function once after a delay as an action on a node. The
 * settings tests work in a temporary folder and open a second KeyValueStore on the same path to
 * see what is really on disk. The delay tests run a scene and step it in frames of 1/60 s, so time
 * passes just when frames are drawn.
 */
#include "ServiceFixture.h"

#include "../../engine/asset/TempDir.h"
#include "app/game/util/Tools.h"
#include "app/game/util/UserDefault.h"
#include "engine/platform/KeyValueStore.h"

#include <gtest/gtest.h>

using app::Tools;
using app::UserDefault;
using servicestest::ServiceTest;

namespace {

// UserDefault is static, so init and reset must enclose each test. GoogleTest builds a new fixture
// object per test, which gives each one its own empty folder.
class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override { UserDefault::init(file()); }
    void TearDown() override { UserDefault::reset(); }
    std::string file() const { return dir.path() + "settings.json"; }
    testutil::TempDir dir;
};

TEST_F(UserDefaultTest, EverySettingIsKeptUnderThePrefixedKey) {
    EXPECT_EQ(UserDefault::getKey("slot_download3"), "123_slot_download3");
    UserDefault::setIntegerForKey("slot_download3", 2);
    UserDefault::setStringForKey("friend_cursors_next", "QVFIUm");
    UserDefault::setBoolForKey("flag", true);
    UserDefault::setFloatForKey("ratio", 0.25);
    EXPECT_EQ(UserDefault::getIntegerForKey("slot_download3", 0), 2);
    EXPECT_EQ(UserDefault::getStringForKey("friend_cursors_next"), "QVFIUm");
    EXPECT_TRUE(UserDefault::getBoolForKey("flag"));
    EXPECT_DOUBLE_EQ(UserDefault::getFloatForKey("ratio"), 0.25);
    // Looks into the raw store, past the prefixing, to pin the name under which older saved values
    // must still be found.
    EXPECT_TRUE(UserDefault::store().has("123_slot_download3"));
    EXPECT_FALSE(UserDefault::store().has("slot_download3"));
    // Defaults for names never written.
    EXPECT_EQ(UserDefault::getStringForKey("app_friend_cursors_after", "none"), "none");
    EXPECT_EQ(UserDefault::getStringForKey("app_friend_cursors_after"), "");
    EXPECT_EQ(UserDefault::getIntegerForKey("slot_download9", -1), -1);
}

TEST_F(UserDefaultTest, AFirstRunMakesTheFolder) {
    // Neither fresh nor sub exists yet, so the value can be read back just if the folders were
    // made on the way.
    const std::string path = dir.path() + "fresh/sub/settings.json";
    UserDefault::init(path);
    UserDefault::setIntegerForKey("slot_download1", 2);
    engine::KeyValueStore other(path);
    EXPECT_EQ(other.getInt("123_slot_download1"), 2);
}

TEST_F(UserDefaultTest, BuyPriceIsThePlainKey) {
    UserDefault::setBuyPrice("4.99");
    EXPECT_EQ(UserDefault::store().getString("buyprice"), "4.99");
    // The price skips the prefix that the other setters add, so getKey must not be used to look it
    // up.
    EXPECT_FALSE(UserDefault::store().has("123_buyprice"));
    EXPECT_EQ(UserDefault::getBuyPrice(), "4.99");
}

TEST_F(UserDefaultTest, WritesReachTheFileAtOnce) {
    UserDefault::setIntegerForKey("slot_download3", 1);
    UserDefault::setBuyPrice("0.99");
    {
        // Read by another store while the first is still open: nothing waits for a flush.
        engine::KeyValueStore other(file());
        EXPECT_EQ(other.getInt("123_slot_download3"), 1);
        EXPECT_EQ(other.getString("buyprice"), "0.99");
    }
    UserDefault::reset();
    EXPECT_EQ(UserDefault::getIntegerForKey("slot_download3") , 0) << "reset reopens the default file";
    UserDefault::init(file());
    // The reset dropped the first store, so this 1 has to come from the file.
    EXPECT_EQ(UserDefault::getIntegerForKey("slot_download3"), 1);
}

class DelayedStepTest : public ServiceTest {};

TEST_F(DelayedStepTest, FiresInTheFrameItsDelayEnds) {
    auto scene = runScene();
    auto node = engine::Node::create();
    scene->addChild(node);
    int calls = 0;
    auto action = Tools::runFunWithDelay(node, [&] { ++calls; }, 1.5);
    ASSERT_NE(action, nullptr);
    // 89 frames make about 1.483 s, just short of 1.5; the 90th completes the delay and fires the
    // step.
    frames(89);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    frames(60);
    EXPECT_EQ(calls, 1);
    // Without a node the step is only built.
    auto built = Tools::runFunWithDelay(nullptr, [&] { ++calls; }, 0);
    EXPECT_NE(built, nullptr);
    // The action was never attached to a node, so even a delay of 0 does not run it.
    frames(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayedStepTest, DiesWithItsNode) {
    auto scene = runScene();
    int calls = 0;
    {
        auto panel = engine::Node::create();
        scene->addChild(panel);
        Tools::runFunWithDelay(panel, [&] { ++calls; }, 1.5);
        frames(60);
        // Removed after 1 s of the 1.5, and the end of the block drops the test's own reference,
        // so the next second passes the due time with nothing left to fire.
        panel->removeFromParent();
    }
    frames(60);
    EXPECT_EQ(calls, 0);

    auto stopped = engine::Node::create();
    scene->addChild(stopped);
    Tools::runFunWithDelay(stopped, [&] { ++calls; }, 0.5);
    // This node stays in the scene; stopping its actions is enough to cancel the step.
    stopped->stopAllActions();
    frames(60);
    EXPECT_EQ(calls, 0);
}

TEST_F(DelayedStepTest, CoinWavesNotYetLaunchedAreDroppedWithThePanel) {
    auto scene = runScene();
    auto panel = engine::Node::create();
    scene->addChild(panel);
    std::vector<int> launched;
    for (int i = 0; i < 6; ++i) {
        // The index is copied into each lambda because the loop has ended before the later ones
        // run.
        Tools::runFunWithDelay(panel, [&launched, i] { launched.push_back(i); }, 0.3 * i);
    }
    frames(60);  // 1 s
    panel->removeFromParent();
    frames(120);
    // The waves are due at 0, 0.3, 0.6, 0.9, 1.2 and 1.5 s, so four have run when the panel goes
    // at 1 s.
    EXPECT_EQ(launched, (std::vector<int>{0, 1, 2, 3}));
}

} // namespace
