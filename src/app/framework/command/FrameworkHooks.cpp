/*
 * Keeps the plugged-in services in one process-wide Hooks object, created on first use; setters
 * replace a slot and getters return a reference to it. An unset slot holds an empty std::function,
 * so callers must test it before calling.
 */
#include "app/framework/command/FrameworkHooks.h"

namespace app {

namespace {

struct Hooks {
    FrameworkHooks::SoundPlayer sound;
    FrameworkHooks::TipsPresenter tips;
    FrameworkHooks::EnterScale enterScale;
    FrameworkHooks::SpriteSheetLoader loader;
};

Hooks& hooks() {
    static Hooks h;
    return h;
}

} // namespace

void FrameworkHooks::setSoundPlayer(SoundPlayer player) {
    hooks().sound = std::move(player);
}
const FrameworkHooks::SoundPlayer& FrameworkHooks::soundPlayer() {
    return hooks().sound;
}
void FrameworkHooks::setTipsPresenter(TipsPresenter presenter) {
    hooks().tips = std::move(presenter);
}
const FrameworkHooks::TipsPresenter& FrameworkHooks::tipsPresenter() {
    return hooks().tips;
}
void FrameworkHooks::setEnterScale(EnterScale enterScale) {
    hooks().enterScale = std::move(enterScale);
}
const FrameworkHooks::EnterScale& FrameworkHooks::enterScale() {
    return hooks().enterScale;
}
void FrameworkHooks::setSpriteSheetLoader(SpriteSheetLoader loader) {
    hooks().loader = std::move(loader);
}
const FrameworkHooks::SpriteSheetLoader& FrameworkHooks::spriteSheetLoader() {
    return hooks().loader;
}

// Assigning a fresh Hooks empties all four slots at once. References handed out earlier stay valid
// but now see empty functions.
void FrameworkHooks::reset() {
    hooks() = Hooks{};
}

} // namespace app
