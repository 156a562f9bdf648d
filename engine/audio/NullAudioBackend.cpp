#include "engine/audio/NullAudioBackend.h"

#include <utility>
#include <deque>

namespace engine {

void NullAudioBackend::record(Call call) {
    if (calls_.size() >= 2 * kKeptCalls)
        calls_.erase(calls_.begin(), calls_.begin() + static_cast<std::ptrdiff_t>(kKeptCalls));
    calls_.push_back(std::move(call));
}

void NullAudioBackend::playMusic(const std::string& file, bool loop) {
    record({"playMusic", file, loop, 0});
    music_ = file;
    musicLoop_ = loop;
    musicOn_ = true;
    paused_ = false;
}

void NullAudioBackend::pauseMusic() {
    record({"pauseMusic", {}, false, 0});
    if (musicOn_) paused_ = true;
}

void NullAudioBackend::resumeMusic() {
    record({"resumeMusic", {}, false, 0});
    paused_ = false;
}

void NullAudioBackend::stopMusic() {
    record({"stopMusic", {}, false, 0});
    music_.clear();
    musicOn_ = false;
    paused_ = false;
}

bool NullAudioBackend::isMusicPlaying() const {
    return musicEnabled_ && musicOn_ && !paused_ && !music_.empty();
}

int NullAudioBackend::playEffect(const std::string& file, bool loop) {
    const int handle = nextHandle_++;
    record({"playEffect", file, loop, handle});
    if (effectsEnabled_) {
        active_.insert(handle);
        if (!loop) {
            oneShots_.push_back(handle);
            if (oneShots_.size() > kOneShotChannels)  // only live ones count
                std::erase_if(oneShots_, [this](int h) { return !active_.count(h); });
            if (oneShots_.size() > kOneShotChannels) {
                active_.erase(oneShots_.front());
                oneShots_.pop_front();
            }
        }
    }
    return handle;
}

void NullAudioBackend::stopEffect(int handle) {
    record({"stopEffect", {}, false, handle});
    active_.erase(handle);
}

void NullAudioBackend::stopAllEffects() {
    record({"stopAllEffects", {}, false, 0});
    active_.clear();
}

void NullAudioBackend::setMusicEnabled(bool enabled) {
    record({"setMusicEnabled", {}, enabled, 0});
    if (enabled && !musicEnabled_ && musicOn_) {
        // Switching back on starts the remembered track afresh.
        musicOn_ = true;
        paused_ = false;
    }
    musicEnabled_ = enabled;
}

void NullAudioBackend::setEffectsEnabled(bool enabled) {
    record({"setEffectsEnabled", {}, enabled, 0});
    effectsEnabled_ = enabled;
    if (!enabled) active_.clear();
}

}  // namespace engine
