#pragma once
// The game's sound player: one background music track and short effects,
// behind two switches (music, effects), over the engine's audio backend.
//
// The switches are the backend's (see engine::AudioBackend for what turning
// one off does). With a key-value store attached they are kept between runs:
// attaching reads them, every change writes them.
//
// The backend defaults to the silent recording one until the app installs the
// real one.

#include <memory>
#include <string>

namespace engine {
class AudioBackend;
class KeyValueStore;
}  // namespace engine

namespace qz {

class AudioLoader {
public:
    static AudioLoader& getInstance();
    static void reset();

    static constexpr const char* kMusicSwitchKey = "qz.musicOn";
    static constexpr const char* kEffectSwitchKey = "qz.effectOn";

    void setBackend(std::shared_ptr<engine::AudioBackend> backend);
    engine::AudioBackend& backend() { return *backend_; }
    // Keeps the switches in `store` (none: not kept). Applies the kept ones.
    void setStore(std::shared_ptr<engine::KeyValueStore> store);

    // Puts this track in place of the current music, looping.
    void playBgMusic(const std::string& file);
    void pauseBgMusic();
    void resumeBgMusic();
    void stopBgMusic();
    // A handle > 0 for stopEffect, also for an effect that cannot sound.
    int playEffect(const std::string& file, bool loop);
    void stopEffect(int handle);

    // The music switch (the settings' sound switch).
    bool isPlayBgMusic() const;
    void setIsPlayBgMusic(bool on);
    bool isPlayEffectMusic() const;
    void setIsPlayEffectMusic(bool on);

private:
    AudioLoader();
    void save();

    std::shared_ptr<engine::AudioBackend> backend_;
    std::shared_ptr<engine::KeyValueStore> store_;
};

}  // namespace qz
