#pragma once
// Sound through SDL_mixer. The device is opened on construction; when that
// fails (no sound card, no driver) the backend logs one line and stays
// silent, answering every call as the null backend would. A sound file that
// cannot be found or decoded is logged once per file and stays silent.

#include "engine/audio/AudioBackend.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

class SdlMixerAudioBackend : public AudioBackend {
public:
    // Maps a file name as the game gives it to a path on disk; an empty
    // result means "not found". The default looks it up through the resource
    // search paths (an absolute path is taken as it is).
    using Resolver = std::function<std::string(const std::string& file)>;

    explicit SdlMixerAudioBackend(Resolver resolver = {});
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    // False when the device could not be opened and everything is silent.
    bool hasDevice() const { return open_; }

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

private:
    struct Sounds;

    std::string resolve(const std::string& file) const;
    void reportMissing(const std::string& file, const std::string& why);
    void startMusic();

    Resolver resolver_;
    bool open_ = false;
    bool musicEnabled_ = true;
    bool effectsEnabled_ = true;
    std::string music_;
    bool musicLoop_ = true;
    bool paused_ = false;
    int nextHandle_ = 1;
    std::vector<int> channelOwner_;  // effect handle last started on each channel
    std::set<std::string> reported_;
    std::unique_ptr<Sounds> sounds_;
};

}  // namespace engine
