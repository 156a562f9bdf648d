/*
 * Drives the static AudioManager against a recording NullAudioBackend, so the tests can compare
 * the exact calls that reached the player. The fixture sets the search path first and installs the
 * player second, because silentPlayer also drops the cached tables and the sound rows then have to
 * be read through the new path. Return values and captured log lines serve as further evidence.
 */
#include "ServiceFixture.h"

#include "../LogCapture.h"
#include "engine/asset/FileUtils.h"
#include "engine/audio/NullAudioBackend.h"

#include <gtest/gtest.h>

using app::AudioManager;
using servicestest::ServiceTest;

namespace {

class AudioManagerTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        engine::FileUtils::reset();
        engine::FileUtils::instance().addSearchPath(std::string(SLOTS_FIXTURES_DIR) + "/services/");
        player = servicestest::silentPlayer();
    }
    void TearDown() override {
        // The search path is shared by the whole process, so without this reset the next suite
        // would still look in the fixture folder.
        engine::FileUtils::reset();
        ServiceTest::TearDown();
    }
    std::shared_ptr<engine::NullAudioBackend> player;
};

TEST_F(AudioManagerTest, IdsPlayTheFilesOfTheirRows) {
    using Call = engine::NullAudioBackend::Call;
    // Music gives -1 even though it plays, as the call list below shows, so -1 alone is no sign of
    // failure.
    EXPECT_EQ(AudioManager::play(888101), -1);  // music
    const int click = AudioManager::play(888201);
    EXPECT_GT(click, 0);
    const int loop = AudioManager::play(core::Value("8890103"));  // ids as text find the same row
    EXPECT_GT(loop, 0);
    EXPECT_EQ(AudioManager::play(888102), -1);  // the other music replaces the first
    AudioManager::playFlyCoins();
    AudioManager::playLuckyWheel();
    AudioManager::stopEffect(loop);
    AudioManager::pauseBgMusic();
    AudioManager::stopBgMusice();
    // The two helper sounds return no handle here, yet they must take the next two numbers after
    // the loop.
    EXPECT_EQ(player->calls(), (std::vector<Call>{
                                   {"playMusic", "sound/lobby_bg.mp3", true, 0},
                                   {"playEffect", "sound/button.mp3", false, click},
                                   {"playEffect", "sound/reel_speedup.mp3", true, loop},
                                   {"playMusic", "sound/wheel_bg.mp3", true, 0},
                                   {"playEffect", "sound/fly_coins.mp3", false, loop + 1},
                                   {"playEffect", "sound/lucky_wheel_win.mp3", false, loop + 2},
                                   {"stopEffect", "", false, loop},
                                   {"pauseMusic", "", false, 0},
                                   {"stopMusic", "", false, 0},
                               }));
}

TEST_F(AudioManagerTest, NoIdPlaysNothingAndAMissingRowIsLogged) {
    apptest::LogCapture log;
    EXPECT_EQ(AudioManager::play(0), -1);
    EXPECT_EQ(AudioManager::play(core::Value()), -1);
    // Checked before the unknown id, so the single line counted next can only come from 123456.
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(AudioManager::play(123456), -1);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.contains("AudioManager.play id:123456"));
    EXPECT_TRUE(player->calls().empty());
}

TEST_F(AudioManagerTest, OneSwitchForMusicAndEffects) {
    EXPECT_TRUE(AudioManager::isOpenMusic());
    AudioManager::setIsOpenMusic(false);
    EXPECT_FALSE(AudioManager::isOpenMusic());
    EXPECT_FALSE(player->isMusicEnabled());
    EXPECT_FALSE(player->isEffectsEnabled());
    // Sounds are still handed over while off; the player keeps them silent.
    EXPECT_GT(AudioManager::play(888201), 0);
    AudioManager::setIsOpenMusic(true);
    EXPECT_TRUE(player->isMusicEnabled());
    EXPECT_TRUE(player->isEffectsEnabled());
}

TEST_F(AudioManagerTest, AMissingTablePlaysNothing) {
    // The path and both caches have to go together, or rows loaded earlier could still answer.
    engine::FileUtils::reset();
    qz::CsvReader::reset();
    app::ConfigDataCenter::clearAll();
    apptest::LogCapture log;
    EXPECT_EQ(AudioManager::play(888201), -1);
    // Asked twice, so that a table already found missing gives the same result again.
    EXPECT_EQ(AudioManager::play(888201), -1);
    EXPECT_TRUE(log.contains("AudioManager.play id:888201")) << log.all();
    EXPECT_TRUE(player->calls().empty());
}

} // namespace
