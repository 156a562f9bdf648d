#pragma once
// Runs the game in a window: each frame hands the window's input to the
// Director (touches and the back key go into its input queue, so they are
// delivered in the frame's input phase; typed text goes to the focused text
// field), runs the Director's frame, which
// draws through the window's renderer, and shows the result. Closing the
// window ends run() after the frame in which it was closed.
//
// The loop sets its renderer on the Director for its own life and takes it
// away again when it ends, so the Director never draws into a closed window.

#include "engine/render/SdlRenderer.h"
#include "engine/render/SdlWindow.h"
#include "engine/render/WindowEvent.h"

#include <functional>
#include <memory>

namespace engine {

class Director;

class SdlMainLoop {
public:
    SdlMainLoop(SdlWindow& window, Director& director);
    ~SdlMainLoop();
    SdlMainLoop(const SdlMainLoop&) = delete;
    SdlMainLoop& operator=(const SdlMainLoop&) = delete;

    // One frame. False once the window was closed (or stop() was called).
    bool frame();
    // Frames until the window closes, paced to the Director's animation
    // interval. Returns the number of frames run.
    std::uint64_t run();
    void stop() { stopped_ = true; }

    // Sees every window event before the Director does (typed text for a
    // focused field, resizes for a layout that follows the window).
    std::function<void(const WindowEvent&)> onEvent;

    SdlRenderer& renderer() { return *renderer_; }

private:
    void deliver(const WindowEvent& e);
    void updateFrameSize();

    SdlWindow& window_;
    Director& director_;
    std::shared_ptr<SdlRenderer> renderer_;
    bool stopped_ = false;
    bool textInput_ = false;
};

}  // namespace engine
