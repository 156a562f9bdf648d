#include "engine/audio/SdlMixerAudioBackend.h"

#include "core/Log.h"
#include "engine/asset/FileUtils.h"

#include <SDL.h>
#include <SDL_mixer.h>


namespace engine {

namespace {
constexpr int kChannels = 32;

struct MusicDeleter {
    void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
};
struct ChunkDeleter {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};
}  // namespace

// Decoded sounds stay loaded for the life of the backend: effects repeat
// (reel stops, coin ticks) and decoding them each time would stutter.
struct SdlMixerAudioBackend::Sounds {
    std::unique_ptr<Mix_Music, MusicDeleter> music;
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks;
};

SdlMixerAudioBackend::SdlMixerAudioBackend(Resolver resolver)
    : resolver_(std::move(resolver)), sounds_(std::make_unique<Sounds>()) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        core::Log::warning(std::string("audio: no sound device, staying silent: ") + SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        core::Log::warning(std::string("audio: no sound device, staying silent: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    Mix_AllocateChannels(kChannels);
    channelOwner_.assign(kChannels, 0);
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    if (!open_) return;
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    sounds_.reset();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlMixerAudioBackend::resolve(const std::string& file) const {
    if (resolver_) return resolver_(file);
    // Quietly: a missing sound is reported once, by this backend.
    return FileUtils::instance().findFile(file);
}

void SdlMixerAudioBackend::reportMissing(const std::string& file, const std::string& why) {
    if (reported_.insert(file).second) {
        core::Log::warning("audio: cannot play \"" + file + "\" (" + why + "), staying silent");
    }
}

void SdlMixerAudioBackend::playMusic(const std::string& file, bool loop) {
    music_ = file;
    musicLoop_ = loop;
    paused_ = false;
    startMusic();
}

void SdlMixerAudioBackend::startMusic() {
    if (!open_) return;
    Mix_HaltMusic();
    sounds_->music.reset();
    if (!musicEnabled_ || music_.empty()) return;
    const std::string path = resolve(music_);
    if (path.empty()) {
        reportMissing(music_, "file not found");
        return;
    }
    sounds_->music.reset(Mix_LoadMUS(path.c_str()));
    if (!sounds_->music) {
        reportMissing(music_, Mix_GetError());
        return;
    }
    if (Mix_PlayMusic(sounds_->music.get(), musicLoop_ ? -1 : 1) != 0) {
        reportMissing(music_, Mix_GetError());
        sounds_->music.reset();
    }
}

void SdlMixerAudioBackend::pauseMusic() {
    paused_ = true;
    if (open_) Mix_PauseMusic();
}

void SdlMixerAudioBackend::resumeMusic() {
    paused_ = false;
    if (open_) Mix_ResumeMusic();
}

void SdlMixerAudioBackend::stopMusic() {
    music_.clear();
    paused_ = false;
    if (!open_) return;
    Mix_HaltMusic();
    sounds_->music.reset();
}

bool SdlMixerAudioBackend::isMusicPlaying() const {
    return open_ && sounds_->music && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

int SdlMixerAudioBackend::playEffect(const std::string& file, bool loop) {
    const int handle = nextHandle_++;
    if (!open_ || !effectsEnabled_) return handle;
    auto it = sounds_->chunks.find(file);
    if (it == sounds_->chunks.end()) {
        const std::string path = resolve(file);
        if (path.empty()) {
            reportMissing(file, "file not found");
            return handle;
        }
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) {
            reportMissing(file, Mix_GetError());
            return handle;
        }
        it = sounds_->chunks.emplace(file, std::unique_ptr<Mix_Chunk, ChunkDeleter>(chunk)).first;
    }
    const int channel = Mix_PlayChannel(-1, it->second.get(), loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channelOwner_.size())) {
        // Every channel busy: the effect is dropped, as a crowded mixer would.
        return handle;
    }
    channelOwner_[static_cast<std::size_t>(channel)] = handle;
    return handle;
}

void SdlMixerAudioBackend::stopEffect(int handle) {
    if (!open_ || handle <= 0) return;
    // A channel is reused once its effect ends, so only halt it while it
    // still carries the effect this handle started.
    for (std::size_t ch = 0; ch < channelOwner_.size(); ++ch) {
        if (channelOwner_[ch] == handle) {
            Mix_HaltChannel(static_cast<int>(ch));
            channelOwner_[ch] = 0;
        }
    }
}

void SdlMixerAudioBackend::stopAllEffects() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    channelOwner_.assign(channelOwner_.size(), 0);
}

void SdlMixerAudioBackend::setMusicEnabled(bool enabled) {
    if (enabled == musicEnabled_) return;
    musicEnabled_ = enabled;
    if (!open_) return;
    if (!enabled) {
        Mix_HaltMusic();
        sounds_->music.reset();
    } else if (!music_.empty()) {
        startMusic();
        if (paused_) Mix_PauseMusic();
    }
}

void SdlMixerAudioBackend::setEffectsEnabled(bool enabled) {
    effectsEnabled_ = enabled;
    if (!enabled) stopAllEffects();
}

}  // namespace engine
