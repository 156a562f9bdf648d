#include "engine/render/SdlMainLoop.h"

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/TextField.h"

#include <SDL.h>

namespace engine {

SdlMainLoop::SdlMainLoop(SdlWindow& window, Director& director)
    : window_(window), director_(director), renderer_(std::make_shared<SdlRenderer>(window.painter())) {
    director_.setRenderer(renderer_);
    updateFrameSize();
}

SdlMainLoop::~SdlMainLoop() {
    if (director_.getRenderer() == renderer_.get()) director_.setRenderer(nullptr);
}

void SdlMainLoop::updateFrameSize() {
    // The Director's frame is the part of the window the world covers, so
    // its win size matches what the painter shows.
    const Viewport& v = window_.viewport();
    director_.setFrameSize(v.contentPixelWidth(), v.outputHeight);
}

void SdlMainLoop::deliver(const WindowEvent& e) {
    using K = WindowEvent::Kind;
    using P = EventDispatcher::TouchPhase;
    EventDispatcher& events = director_.getEventDispatcher();
    const Vec2 at{e.x, e.y};
    switch (e.kind) {
    case K::TouchBegan: events.queueTouch(P::Began, e.touchId, at); break;
    case K::TouchMoved: events.queueTouch(P::Moved, e.touchId, at); break;
    case K::TouchEnded: events.queueTouch(P::Ended, e.touchId, at); break;
    case K::TouchCancelled: events.queueTouch(P::Cancelled, e.touchId, at); break;
    case K::Back:
        // The window reports the back key once, on release; listeners that
        // wait for the press hear it in the same frame.
        events.queueKey(KeyCode::Back, true);
        events.queueKey(KeyCode::Back, false);
        break;
    case K::Enter:
        // Enter first lets a focused text field go; otherwise it is a key.
        if (TextField::dispatchConfirm()) break;
        events.queueKey(KeyCode::Enter, true);
        events.queueKey(KeyCode::Enter, false);
        break;
    case K::Resized: updateFrameSize(); break;
    case K::Quit: stopped_ = true; break;
    case K::TextInput: TextField::dispatchInsertText(e.text); break;
    case K::Backspace: TextField::dispatchDeleteBackward(); break;
    }
}

bool SdlMainLoop::frame() {
    if (stopped_) return false;
    for (const WindowEvent& e : window_.pollEvents()) {
        if (onEvent) onEvent(e);
        deliver(e);
    }
    if (stopped_) return false;
    director_.mainLoop();
    window_.present();
    // The keyboard's text (and an on-screen keyboard, where there is one)
    // is only wanted while a field has the focus.
    const bool wantText = TextField::focusedField() != nullptr;
    if (wantText != textInput_) {
        textInput_ = wantText;
        window_.setTextInput(wantText);
    }
    return !stopped_;
}

std::uint64_t SdlMainLoop::run() {
    std::uint64_t frames = 0;
    const double interval = director_.getAnimationInterval();
    while (true) {
        const Uint64 start = SDL_GetPerformanceCounter();
        if (!frame()) break;
        ++frames;
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                             static_cast<double>(SDL_GetPerformanceFrequency());
        if (spent < interval) SDL_Delay(static_cast<Uint32>((interval - spent) * 1000.0));
    }
    return frames;
}

}  // namespace engine
