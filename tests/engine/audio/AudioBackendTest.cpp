#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlMixerAudioBackend.h"

#include "core/Log.h"
#include "engine/asset/FileUtils.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::NullAudioBackend;
using engine::SdlMixerAudioBackend;
using Call = NullAudioBackend::Call;

TEST(NullAudioBackend, RecordsCallsAndKeepsState) {
    NullAudioBackend audio;
    audio.playMusic("bgm/lobby.mp3");
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_TRUE(audio.isMusicPaused());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.playMusic("bgm/reel.mp3", false);
    EXPECT_EQ(audio.currentMusic(), "bgm/reel.mp3");

    const int a = audio.playEffect("sfx/coin.wav", true);
    const int b = audio.playEffect("sfx/stop.wav");
    EXPECT_GT(a, 0);
    EXPECT_GT(b, a);
    EXPECT_EQ(audio.activeEffects().size(), 2u);
    audio.stopEffect(a);
    EXPECT_EQ(audio.activeEffects().count(a), 0u);
    audio.stopAllEffects();
    EXPECT_TRUE(audio.activeEffects().empty());
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(audio.currentMusic(), "");

    const std::vector<Call> expected = {
        {"playMusic", "bgm/lobby.mp3", true, 0}, {"pauseMusic", "", false, 0},
        {"resumeMusic", "", false, 0},           {"playMusic", "bgm/reel.mp3", false, 0},
        {"playEffect", "sfx/coin.wav", true, a}, {"playEffect", "sfx/stop.wav", false, b},
        {"stopEffect", "", false, a},            {"stopAllEffects", "", false, 0},
        {"stopMusic", "", false, 0},
    };
    EXPECT_EQ(audio.calls(), expected);
}

TEST(NullAudioBackend, SwitchesSilenceAndRestore) {
    NullAudioBackend audio;
    audio.playMusic("bgm/lobby.mp3");
    audio.setMusicEnabled(false);
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.playMusic("bgm/reel.mp3");  // remembered while off
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.setMusicEnabled(true);
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_EQ(audio.currentMusic(), "bgm/reel.mp3");

    audio.playEffect("sfx/loop.wav", true);
    audio.setEffectsEnabled(false);
    EXPECT_TRUE(audio.activeEffects().empty());
    const int silent = audio.playEffect("sfx/coin.wav");
    EXPECT_GT(silent, 0) << "a silent effect still gets a usable handle";
    EXPECT_TRUE(audio.activeEffects().empty());
}

// A long headless session asks for sounds without end: what is kept stays
// bounded while the newest calls and the live loops are still there.
TEST(NullAudioBackend, ALongRunKeepsItsMemoryBounded) {
    NullAudioBackend audio;
    const int loop = audio.playEffect("sfx/reel_loop.wav", true);
    int last = 0;
    for (std::size_t i = 0; i < 2 * NullAudioBackend::kKeptCalls + 1; ++i) last = audio.playEffect("sfx/coin.wav");
    EXPECT_LE(audio.calls().size(), 2 * NullAudioBackend::kKeptCalls);
    EXPECT_EQ(audio.calls().back().handle, last);
    EXPECT_LE(audio.activeEffects().size(), NullAudioBackend::kOneShotChannels + 1);
    EXPECT_TRUE(audio.activeEffects().count(loop)) << "a loop is not a one-shot and stays until stopped";
    EXPECT_TRUE(audio.activeEffects().count(last));
}

// The mixer tests run on SDL's dummy audio driver (scripts/test sets it; set
// here too so the suite runs alone).
class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        dir_ = std::filesystem::temp_directory_path() /
               ("slots_audio_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Three seconds of a quiet 440 Hz tone as 16-bit mono PCM WAV.
    std::string writeTone(const std::string& name) {
        const std::uint32_t rate = 22050, samples = rate * 3;
        std::vector<std::int16_t> pcm(samples);
        for (std::uint32_t i = 0; i < samples; ++i) pcm[i] = static_cast<std::int16_t>((i / 25 % 2) ? 2000 : -2000);
        const std::uint32_t dataBytes = samples * 2;
        std::ofstream out(dir_ / name, std::ios::binary);
        auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out.write("RIFF", 4);
        u32(36 + dataBytes);
        out.write("WAVEfmt ", 8);
        u32(16);
        u16(1);
        u16(1);
        u32(rate);
        u32(rate * 2);
        u16(2);
        u16(16);
        out.write("data", 4);
        u32(dataBytes);
        out.write(reinterpret_cast<const char*>(pcm.data()), dataBytes);
        return (dir_ / name).string();
    }

    std::filesystem::path dir_;
};

TEST_F(MixerTest, MissingFilesLogOncePerFileAndStaySilent) {
    std::vector<std::string> lines;
    core::ScopedLogSink sink([&](core::LogLevel, std::string_view l) { lines.emplace_back(l); });
    SdlMixerAudioBackend audio;
    ASSERT_TRUE(audio.hasDevice()) << "dummy audio driver should open";
    const int h1 = audio.playEffect("missing/coin.wav");
    const int h2 = audio.playEffect("missing/coin.wav");
    audio.playMusic("missing/bgm.ogg");
    audio.playMusic("missing/bgm.ogg");
    EXPECT_GT(h1, 0);
    EXPECT_GT(h2, h1);
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.stopEffect(h1);  // harmless on a silent handle
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("missing/coin.wav"), std::string::npos);
    EXPECT_NE(lines[1].find("missing/bgm.ogg"), std::string::npos);

    // A file that exists but is not sound counts as missing too.
    std::ofstream(dir_ / "junk.wav") << "not a wave";
    const std::string junk = (dir_ / "junk.wav").string();
    audio.playEffect(junk);
    audio.playEffect(junk);
    EXPECT_EQ(lines.size(), 3u);
}

TEST_F(MixerTest, MusicAndEffectsFollowCallsAndSwitches) {
    const std::string tone = writeTone("tone.wav");
    SdlMixerAudioBackend audio;
    ASSERT_TRUE(audio.hasDevice());
    audio.playMusic(tone, true);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.setMusicEnabled(false);
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.setMusicEnabled(true);
    EXPECT_TRUE(audio.isMusicPlaying()) << "switching music back on restarts the track";
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.setMusicEnabled(false);
    audio.setMusicEnabled(true);
    EXPECT_FALSE(audio.isMusicPlaying()) << "a stopped track stays stopped";

    // Names resolve through the resource search paths.
    engine::FileUtils::instance().addSearchPath(dir_.string());
    audio.playMusic("tone.wav");
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.stopMusic();
    engine::FileUtils::reset();

    const int loop = audio.playEffect(tone, true);
    const int once = audio.playEffect(tone);
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio.stopEffect(loop);
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio.stopEffect(loop);  // twice is harmless
    audio.stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
    (void)once;

    audio.setEffectsEnabled(false);
    EXPECT_GT(audio.playEffect(tone, true), 0);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerTest, NoDeviceFallsBackToSilenceWithOneLine) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    std::vector<std::string> lines;
    {
        core::ScopedLogSink sink([&](core::LogLevel, std::string_view l) { lines.emplace_back(l); });
        SdlMixerAudioBackend audio;
        EXPECT_FALSE(audio.hasDevice());
        audio.playMusic("a.ogg");
        EXPECT_GT(audio.playEffect("b.wav", true), 0);
        audio.pauseMusic();
        audio.stopAllEffects();
        EXPECT_FALSE(audio.isMusicPlaying());
    }
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
