#pragma once
// The services the module framework calls but does not own, plugged in at
// start by the services that provide them: sound by id (the click sound),
// tips, the popup entrance and the native sprite-sheet loader. Until one is
// plugged in, the framework goes without it: no sound, no tip, no entrance,
// and a preloading module builds its view at once.
//
// Command::reset() clears them with the rest of the framework's state.

#include "engine/scene/Node.h"

#include <cstdint>
#include <functional>
#include <string>

namespace app {

class FrameworkHooks {
public:
    // Plays a sound of the sound table by id.
    using SoundPlayer = std::function<void(std::int64_t soundId)>;
    // Shows a tip with the text on the scene's top layer.
    using TipsPresenter = std::function<void(const engine::Node::Ptr& topLayer, const std::string& text)>;
    // Plays the popup entrance on a placed node.
    using EnterScale = std::function<void(const engine::Node::Ptr& node)>;
    // The native loader's queue: sheets queued, one finish handler (a later
    // one replaces it; it is called also for an empty queue), then start.
    struct SpriteSheetLoader {
        std::function<void(const std::string& path, bool resident)> loadSpriteFrame = {};
        std::function<void(std::function<void()> onFinish)> setLoadFinishHandler = {};
        std::function<void()> start = {};
        bool valid() const { return loadSpriteFrame && setLoadFinishHandler && start; }
    };

    static void setSoundPlayer(SoundPlayer player);
    static const SoundPlayer& soundPlayer();
    static void setTipsPresenter(TipsPresenter presenter);
    static const TipsPresenter& tipsPresenter();
    static void setEnterScale(EnterScale enterScale);
    static const EnterScale& enterScale();
    static void setSpriteSheetLoader(SpriteSheetLoader loader);
    static const SpriteSheetLoader& spriteSheetLoader();

    static void reset();
};

} // namespace app
