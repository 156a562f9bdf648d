/*
 * Keeps the game's one audio access point, which forwards playback to an exchangeable backend. The
 * music and effect switches live in the backend, not here, so they are carried over when the
 * backend changes, loaded when a store is attached, and written back on each change made through
 * the setters.
 */
#include "qz/AudioLoader.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/platform/KeyValueStore.h"

namespace qz {

namespace {
std::unique_ptr<AudioLoader>& slot() {
    static std::unique_ptr<AudioLoader> instance;
    return instance;
}
}  // namespace

// The silent backend means backend_ is never null, so the methods below call it without a check.
AudioLoader::AudioLoader() : backend_(std::make_shared<engine::NullAudioBackend>()) {}

AudioLoader& AudioLoader::getInstance() {
    auto& p = slot();
    if (!p) p.reset(new AudioLoader());
    return *p;
}

// The old loader is destroyed here with its store link, so a reference from an earlier getInstance
// must not be used afterwards.
void AudioLoader::reset() { slot().reset(new AudioLoader()); }

void AudioLoader::setBackend(std::shared_ptr<engine::AudioBackend> backend) {
    if (!backend) backend = std::make_shared<engine::NullAudioBackend>();
    // The new backend takes over the switches the player had.
    backend->setMusicEnabled(backend_->isMusicEnabled());
    backend->setEffectsEnabled(backend_->isEffectsEnabled());
    // The old backend is silenced before it is let go. Music that was playing is not started again
    // on the new one.
    backend_->stopMusic();
    backend_->stopAllEffects();
    backend_ = std::move(backend);
}

void AudioLoader::setStore(std::shared_ptr<engine::KeyValueStore> store) {
    store_ = std::move(store);
    if (!store_) return;
    // A stored switch wins; without one, the backend's current value stays. Passing a null store
    // detaches it and leaves the switches alone.
    backend_->setMusicEnabled(store_->getBool(kMusicSwitchKey, backend_->isMusicEnabled()));
    backend_->setEffectsEnabled(store_->getBool(kEffectSwitchKey, backend_->isEffectsEnabled()));
}

void AudioLoader::save() {
    // Without a store a changed switch still takes effect, but it is not kept.
    if (!store_) return;
    store_->setBool(kMusicSwitchKey, backend_->isMusicEnabled());
    store_->setBool(kEffectSwitchKey, backend_->isEffectsEnabled());
    store_->flush();
}

void AudioLoader::playBgMusic(const std::string& file) { backend_->playMusic(file, true); }
void AudioLoader::pauseBgMusic() { backend_->pauseMusic(); }
void AudioLoader::resumeBgMusic() { backend_->resumeMusic(); }
void AudioLoader::stopBgMusic() { backend_->stopMusic(); }
int AudioLoader::playEffect(const std::string& file, bool loop) { return backend_->playEffect(file, loop); }
void AudioLoader::stopEffect(int handle) { backend_->stopEffect(handle); }

// Tells whether the music switch is on, not whether a track is sounding.
bool AudioLoader::isPlayBgMusic() const { return backend_->isMusicEnabled(); }

void AudioLoader::setIsPlayBgMusic(bool on) {
    backend_->setMusicEnabled(on);
    save();
}

bool AudioLoader::isPlayEffectMusic() const { return backend_->isEffectsEnabled(); }

void AudioLoader::setIsPlayEffectMusic(bool on) {
    backend_->setEffectsEnabled(on);
    save();
}

}  // namespace qz
