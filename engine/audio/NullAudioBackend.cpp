#include "engine/audio/NullAudioBackend.h"

namespace engine {

void NullAudioBackend::playMusic(const std::string& file, bool loop) {
    calls_.push_back({"playMusic", file, loop, 0});
    music_ = file;
    musicLoop_ = loop;
    musicOn_ = true;
    paused_ = false;
}

void NullAudioBackend::pauseMusic() {
    calls_.push_back({"pauseMusic", {}, false, 0});
    if (musicOn_) paused_ = true;
}

void NullAudioBackend::resumeMusic() {
    calls_.push_back({"resumeMusic", {}, false, 0});
    paused_ = false;
}

void NullAudioBackend::stopMusic() {
    calls_.push_back({"stopMusic", {}, false, 0});
    music_.clear();
    musicOn_ = false;
    paused_ = false;
}

bool NullAudioBackend::isMusicPlaying() const {
    return musicEnabled_ && musicOn_ && !paused_ && !music_.empty();
}

int NullAudioBackend::playEffect(const std::string& file, bool loop) {
    const int handle = nextHandle_++;
    calls_.push_back({"playEffect", file, loop, handle});
    if (effectsEnabled_) active_.insert(handle);
    return handle;
}

void NullAudioBackend::stopEffect(int handle) {
    calls_.push_back({"stopEffect", {}, false, handle});
    active_.erase(handle);
}

void NullAudioBackend::stopAllEffects() {
    calls_.push_back({"stopAllEffects", {}, false, 0});
    active_.clear();
}

void NullAudioBackend::setMusicEnabled(bool enabled) {
    calls_.push_back({"setMusicEnabled", {}, enabled, 0});
    if (enabled && !musicEnabled_ && musicOn_) {
        // Switching back on starts the remembered track afresh.
        musicOn_ = true;
        paused_ = false;
    }
    musicEnabled_ = enabled;
}

void NullAudioBackend::setEffectsEnabled(bool enabled) {
    calls_.push_back({"setEffectsEnabled", {}, enabled, 0});
    effectsEnabled_ = enabled;
    if (!enabled) active_.clear();
}

}  // namespace engine
