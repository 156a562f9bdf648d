/*
 * The tests drive the AudioLoader singleton and read the effect from a NullAudioBackend, which
 * records what would be playing. Each test gets its own backend, installed in SetUp() before the
 * loader is used. The second test also replaces the loader and the backend to show that the
 * switches survive through the store's file.
 */
#include "QzFixture.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/platform/KeyValueStore.h"

namespace qztest {

using qz::AudioLoader;

class AudioLoaderTest : public QzTest {
protected:
    void SetUp() override {
        QzTest::SetUp();
        AudioLoader::getInstance().setBackend(backend);
    }
    std::shared_ptr<engine::NullAudioBackend> backend = std::make_shared<engine::NullAudioBackend>();
};

TEST_F(AudioLoaderTest, PlaysMusicAndEffectsThroughTheBackend) {
    auto& audio = AudioLoader::getInstance();
    audio.playBgMusic("sound/lobby_bg.mp3");
    audio.playBgMusic("sound/wheel_bg.mp3");
    // Starting a second track replaces the first without a stop in between.
    EXPECT_EQ(backend->currentMusic(), "sound/wheel_bg.mp3");
    EXPECT_TRUE(backend->isMusicPlaying());
    audio.pauseBgMusic();
    EXPECT_TRUE(backend->isMusicPaused());
    audio.stopBgMusic();
    EXPECT_EQ(backend->currentMusic(), "");

    const int handle = audio.playEffect("sound/button.mp3", true);
    EXPECT_GT(handle, 0);
    EXPECT_EQ(backend->activeEffects().count(handle), 1u);
    audio.stopEffect(handle);
    EXPECT_TRUE(backend->activeEffects().empty());
}

TEST_F(AudioLoaderTest, SwitchesAreTheBackendsAndAreKeptInTheStore) {
    const std::string file = (writableDir() / "kv.json").string();
    auto store = std::make_shared<engine::KeyValueStore>(file);
    auto& audio = AudioLoader::getInstance();
    audio.setStore(store);
    EXPECT_TRUE(audio.isPlayBgMusic());

    audio.setIsPlayBgMusic(false);
    audio.setIsPlayEffectMusic(false);
    EXPECT_FALSE(audio.isPlayBgMusic());
    EXPECT_FALSE(backend->isMusicEnabled());
    EXPECT_FALSE(backend->isEffectsEnabled());
    audio.playBgMusic("sound/lobby_bg.mp3");
    EXPECT_FALSE(backend->isMusicPlaying());
    // Callers may keep the handle and stop it later without asking whether effects are on.
    EXPECT_GT(audio.playEffect("sound/button.mp3", false), 0) << "a handle even while silent";

    // The next run reads the switches back.
    AudioLoader::reset();
    auto fresh = std::make_shared<engine::NullAudioBackend>();
    AudioLoader::getInstance().setBackend(fresh);
    // A second store object on the same path, so the values can only come from the file. The
    // backend is already in place, and the check on it below shows that the stored switch reaches
    // it.
    AudioLoader::getInstance().setStore(std::make_shared<engine::KeyValueStore>(file));
    EXPECT_FALSE(AudioLoader::getInstance().isPlayBgMusic());
    EXPECT_FALSE(fresh->isEffectsEnabled());
}

}  // namespace qztest
