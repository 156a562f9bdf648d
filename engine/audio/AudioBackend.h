#pragma once
// What the game asks of sound: one background music track and any number of
// short effects, each behind its own on/off switch.
//
// Switches: turning music off stops what plays but remembers the last track
// asked for, and turning it back on starts that track again; while off,
// playMusic only remembers. stopMusic forgets the track. Turning effects off stops every effect, and
// effects asked for while off stay silent.
//
// Effect handles are always > 0, even for an effect that cannot sound (file
// missing, effects off, no audio device), so callers can keep and stop any
// handle they were given; stopping a handle that has finished is a no-op.

#include <string>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Replaces the current track. Files are resolved by the backend.
    virtual void playMusic(const std::string& file, bool loop = true) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic() = 0;
    // True while a track sounds: not paused, stopped, switched off or missing.
    virtual bool isMusicPlaying() const = 0;

    virtual int playEffect(const std::string& file, bool loop = false) = 0;
    virtual void stopEffect(int handle) = 0;
    virtual void stopAllEffects() = 0;

    virtual void setMusicEnabled(bool enabled) = 0;
    virtual bool isMusicEnabled() const = 0;
    virtual void setEffectsEnabled(bool enabled) = 0;
    virtual bool isEffectsEnabled() const = 0;
};

}  // namespace engine
