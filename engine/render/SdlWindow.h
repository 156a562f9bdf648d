#pragma once
// The desktop window: an SDL window with its renderer and painter, and the
// translation of SDL's input into WindowEvents. Mouse buttons and fingers
// become touches in design coordinates (touches synthesised by SDL from one
// for the other are dropped, so nothing arrives twice); a press that started
// in the letterbox is not a touch.
//
// While the window is open, labels measure their text with its fonts (see
// SdlTextMeasurer), so what is built for the window is laid out for the text
// it draws: open it before building the scene.

#include "engine/render/FontLibrary.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/SdlPainter.h"
#include "engine/render/SdlTextMeasurer.h"
#include "engine/render/WindowEvent.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

union SDL_Event;

namespace engine {

class SdlWindow {
public:
    struct Options {
        std::string title = "Slots";
        int width = 1136;
        int height = 640;
        float designWidth = 1136;
        float designHeight = 640;
        bool resizable = true;
        bool hidden = false;       // for tests that only drive events
        bool software = false;     // draw with SDL's software renderer
        bool vsync = true;
    };

    // Null (and logged) when no display can be opened.
    static std::unique_ptr<SdlWindow> open(const Options& options, FontLibrary& fonts,
                                           TextureStore::Resolver pictures = {});
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Drains SDL's queue. Resizes are applied to the viewport before they
    // are reported.
    std::vector<WindowEvent> pollEvents();
    // One SDL event in engine terms; appends nothing for events that do not
    // concern the engine.
    void translate(const SDL_Event& event, std::vector<WindowEvent>& out);

    bool quitRequested() const { return quit_; }
    void present();

    SdlPainter& painter() { return *painter_; }
    SDL_Window* window() const { return window_.get(); }
    std::uint32_t windowId() const;
    const Viewport& viewport() const { return painter_->viewport(); }

    // Typed text only arrives while a text field has the focus.
    void setTextInput(bool on);

private:
    SdlWindow() = default;
    void updateViewport();
    // Window coordinates (points) to design coordinates.
    void toDesign(float wx, float wy, float& dx, float& dy) const;
    bool insideDesign(float dx, float dy) const;
    void touch(WindowEvent::Kind kind, int id, float wx, float wy, std::vector<WindowEvent>& out);
    void cancelTouches(std::vector<WindowEvent>& out);

    Options options_;
    bool videoStarted_ = false;
    WindowPtr window_;
    RendererPtr renderer_;
    std::unique_ptr<SdlPainter> painter_;
    std::unique_ptr<SdlTextMeasurer> measurer_;
    bool quit_ = false;
    bool mouseDown_ = false;
    std::map<std::int64_t, int> fingers_;  // SDL finger id -> touch id
    std::map<int, std::pair<float, float>> lastTouch_;  // design position of live touches
    int nextFinger_ = 1;
};

}  // namespace engine
