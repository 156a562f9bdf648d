#pragma once
// A silent backend that writes down every call, for tests and headless runs.
// It keeps the same state a real backend would (current track, paused,
// switches, live effect handles), so code can be checked by what it asked for
// and by what would be sounding.

#include "engine/audio/AudioBackend.h"

#include <cstddef>
#include <deque>
#include <set>
#include <string>
#include <vector>

namespace engine {

class NullAudioBackend : public AudioBackend {
public:
    struct Call {
        std::string op;    // "playMusic", "pauseMusic", "playEffect", "setMusicEnabled", ...
        std::string file;  // for the play calls
        bool flag = false; // loop for the play calls, the switch for the set calls
        int handle = 0;    // returned by playEffect, given to stopEffect
        bool operator==(const Call&) const = default;
    };

    void playMusic(const std::string& file, bool loop = true) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    bool isMusicPlaying() const override;

    int playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(int handle) override;
    void stopAllEffects() override;

    void setMusicEnabled(bool enabled) override;
    bool isMusicEnabled() const override { return musicEnabled_; }
    void setEffectsEnabled(bool enabled) override;
    bool isEffectsEnabled() const override { return effectsEnabled_; }

    // The calls since the last clearCalls(). A long headless run would keep
    // every sound it ever asked for, so past kKeptCalls the oldest are
    // dropped (in batches, so a push stays cheap).
    static constexpr std::size_t kKeptCalls = 20000;
    const std::vector<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // The last track asked for (kept while music is switched off, cleared by
    // stopMusic).
    const std::string& currentMusic() const { return music_; }
    bool isMusicPaused() const { return paused_; }
    // Handles of effects that would be sounding now (looping effects stay
    // until stopped; one-shot effects are counted until stopped too, since
    // nothing here knows their length).
    // Like a mixer's fixed channel count, at most kOneShotChannels one-shot
    // effects are counted; a newer one takes the oldest one's place.
    static constexpr std::size_t kOneShotChannels = 64;
    const std::set<int>& activeEffects() const { return active_; }

private:
    void record(Call call);

    std::vector<Call> calls_;
    std::string music_;
    bool musicLoop_ = true;
    bool musicOn_ = false;  // a track was started and not stopped
    bool paused_ = false;
    bool musicEnabled_ = true;
    bool effectsEnabled_ = true;
    int nextHandle_ = 1;
    std::set<int> active_;
    std::deque<int> oneShots_;  // live one-shot handles, oldest first
};

}  // namespace engine
