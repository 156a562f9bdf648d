/*
 * open builds the video subsystem, window, renderer, painter and measurer in that order, and the
 * destructor takes them down in reverse. After that, pollEvents feeds SDL events one by one to
 * translate, which sends presses, moves and releases through touch and toDesign to reach design
 * coordinates. The viewport held by the painter is the link between drawing and input, so
 * updateViewport must run after a size change before later touches are converted. mouseDown_,
 * fingers_ and lastTouch_ remember which presses are live, and cancelTouches empties them
 * together.
 */
#include "engine/render/SdlWindow.h"

#include "core/Log.h"

#include <SDL.h>

#include <cstring>

namespace engine {

std::unique_ptr<SdlWindow> SdlWindow::open(const Options& options, FontLibrary& fonts,
                                           TextureStore::Resolver pictures) {
    // The constructor is private, so make_unique cannot be used here. Each early return below
    // destroys this half-built object, and its destructor then releases whatever was created so
    // far.
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->options_ = options;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        core::Log::error(std::string("window: no display: ") + SDL_GetError());
        return nullptr;
    }
    // Set only once SDL_InitSubSystem has succeeded, because SDL counts subsystem users and the
    // destructor must give back exactly what was taken.
    w->videoStarted_ = true;
    // Without a display SDL may fall back to a driver that shows nothing; a
    // window nobody can see or close is no window, unless asked for (tests).
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    // A set SDL_VIDEODRIVER counts as asking for the driver, so the offscreen and dummy drivers
    // are then accepted.
    if (invisible && !SDL_getenv("SDL_VIDEODRIVER")) {
        core::Log::error("window: no display to open a window on");
        return nullptr;
    }
    // A click that focuses the window is also a tap, as players expect.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    w->window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, flags));
    if (!w->window_) {
        core::Log::error(std::string("window: cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    Uint32 rflags = options.software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    // Vsync is requested from the accelerated renderer only; the software fallback below runs
    // without it too.
    if (options.vsync && !options.software) rflags |= SDL_RENDERER_PRESENTVSYNC;
    w->renderer_.reset(SDL_CreateRenderer(w->window_.get(), -1, rflags));
    // When no accelerated renderer can be made, software drawing is tried before giving up. If
    // software was asked for in the first place, a second try would be the same call.
    if (!w->renderer_ && !options.software) {
        w->renderer_.reset(SDL_CreateRenderer(w->window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!w->renderer_) {
        core::Log::error(std::string("window: cannot draw into the window: ") + SDL_GetError());
        return nullptr;
    }
    // Typed text flows only while a text field has the focus.
    SDL_StopTextInput();
    w->painter_ = std::make_unique<SdlPainter>(w->renderer_.get(), fonts, std::move(pictures));
    w->measurer_ = std::make_unique<SdlTextMeasurer>(fonts);
    // Needs the renderer for the output size and the painter to hold the result, so it comes after
    // both are built.
    w->updateViewport();
    return w;
}

SdlWindow::~SdlWindow() {
    // The resets are explicit because members are otherwise destroyed after this body, which would
    // be after SDL_QuitSubSystem. The renderer belongs to the window, so it goes first.
    measurer_.reset();
    painter_.reset();
    renderer_.reset();
    window_.reset();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::uint32_t SdlWindow::windowId() const { return SDL_GetWindowID(window_.get()); }

void SdlWindow::updateViewport() {
    int w = 0, h = 0;
    // This size is in output pixels, not window points; toDesign bridges the two for input.
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    painter_->setViewport(Viewport::fit(options_.designWidth, options_.designHeight, w, h));
}

void SdlWindow::toDesign(float wx, float wy, float& dx, float& dy) const {
    // Window points and output pixels differ on high-density screens.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    const Viewport& v = painter_->viewport();
    // With a window 1136 points wide and an output of 2272 pixels, wx = 100 becomes px = 200,
    // which the viewport then maps to design units. The max keeps a zero-sized window from
    // dividing by zero.
    const float px = wx * static_cast<float>(v.outputWidth) / static_cast<float>(std::max(ww, 1));
    const float py = wy * static_cast<float>(v.outputHeight) / static_cast<float>(std::max(wh, 1));
    dx = v.toDesignX(px);
    dy = v.toDesignY(py);
}

bool SdlWindow::insideDesign(float dx, float dy) const {
    const Viewport& v = painter_->viewport();
    return dx >= 0 && dy >= 0 && dx <= v.designWidth && dy <= v.visibleHeight();
}

// Reports one step of a touch and keeps lastTouch_ in step with it. Only the start is tested
// against the design area: a drag that began inside goes on reporting positions after it leaves,
// so its end is still delivered.
void SdlWindow::touch(WindowEvent::Kind kind, int id, float wx, float wy, std::vector<WindowEvent>& out) {
    WindowEvent e;
    e.kind = kind;
    e.touchId = id;
    toDesign(wx, wy, e.x, e.y);
    if (kind == WindowEvent::Kind::TouchBegan) {
        if (!insideDesign(e.x, e.y)) return;
        lastTouch_[id] = {e.x, e.y};
    } else {
        auto it = lastTouch_.find(id);
        if (it == lastTouch_.end()) return;  // began in the letterbox, or never began
        it->second = {e.x, e.y};
        if (kind != WindowEvent::Kind::TouchMoved) lastTouch_.erase(it);
    }
    out.push_back(std::move(e));
}

// Ends the live touches at their last known positions, since SDL gives no position with a lost
// focus. With fingers_ and mouseDown_ cleared as well, a late move or release of the same press is
// ignored until a new press begins.
void SdlWindow::cancelTouches(std::vector<WindowEvent>& out) {
    for (const auto& [id, pos] : lastTouch_) {
        WindowEvent e;
        e.kind = WindowEvent::Kind::TouchCancelled;
        e.touchId = id;
        e.x = pos.first;
        e.y = pos.second;
        out.push_back(std::move(e));
    }
    lastTouch_.clear();
    fingers_.clear();
    mouseDown_ = false;
}

void SdlWindow::translate(const SDL_Event& ev, std::vector<WindowEvent>& out) {
    using K = WindowEvent::Kind;
    switch (ev.type) {
    case SDL_QUIT:
        quit_ = true;
        out.emplace_back(K::Quit);
        break;
    case SDL_WINDOWEVENT:
        // Window events for another window in the same process are not ours to act on.
        if (ev.window.windowID != windowId()) break;
        if (ev.window.event == SDL_WINDOWEVENT_CLOSE) {
            // By default SDL also queues SDL_QUIT when the last window closes, so one click on the
            // close button can yield two Quit events.
            quit_ = true;
            out.emplace_back(K::Quit);
        } else if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            updateViewport();
            WindowEvent e(K::Resized);
            e.width = painter_->viewport().outputWidth;
            e.height = painter_->viewport().outputHeight;
            out.push_back(std::move(e));
        } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            cancelTouches(out);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
        // mouseDown_ is set even for a press in the letterbox; touch then drops its moves and
        // release, as lastTouch_ has no entry for it.
        if (mouseDown_) break;
        mouseDown_ = true;
        // The mouse is touch id 0, while finger ids count up from 1, so the two never share an
        // entry in lastTouch_.
        touch(K::TouchBegan, 0, static_cast<float>(ev.button.x), static_cast<float>(ev.button.y), out);
        break;
    case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
        touch(K::TouchMoved, 0, static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y), out);
        break;
    case SDL_MOUSEBUTTONUP:
        if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
        if (!mouseDown_) break;
        mouseDown_ = false;
        touch(K::TouchEnded, 0, static_cast<float>(ev.button.x), static_cast<float>(ev.button.y), out);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_.get(), &ww, &wh);
        // SDL gives finger positions as fractions of the window, so 0.5 in a window 1136 points
        // wide is 568, the same unit as mouse positions.
        const float wx = ev.tfinger.x * static_cast<float>(ww);
        const float wy = ev.tfinger.y * static_cast<float>(wh);
        const std::int64_t finger = ev.tfinger.fingerId;
        if (ev.type == SDL_FINGERDOWN) {
            // A second down for a finger that is already tracked is ignored, so its touch id stays
            // the same until it lifts.
            if (fingers_.count(finger)) break;
            const int id = nextFinger_++;
            fingers_[finger] = id;
            touch(K::TouchBegan, id, wx, wy, out);
            break;
        }
        auto it = fingers_.find(finger);
        if (it == fingers_.end()) break;
        // The id is copied first because the erase on the next line invalidates the iterator.
        const int id = it->second;
        if (ev.type == SDL_FINGERUP) fingers_.erase(it);
        touch(ev.type == SDL_FINGERUP ? K::TouchEnded : K::TouchMoved, id, wx, wy, out);
        break;
    }
    case SDL_KEYUP:
        // Back fires on release, so holding the key does not repeat it. Backspace and Enter below
        // fire on key down, where the system's key repeat comes through.
        if (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK) out.emplace_back(K::Back);
        break;
    case SDL_KEYDOWN:
        if (ev.key.keysym.sym == SDLK_BACKSPACE) out.emplace_back(K::Backspace);
        if (ev.key.keysym.sym == SDLK_RETURN || ev.key.keysym.sym == SDLK_KP_ENTER) out.emplace_back(K::Enter);
        break;
    case SDL_TEXTINPUT: {
        WindowEvent e(K::TextInput);
        e.text = ev.text.text;
        out.push_back(std::move(e));
        break;
    }
    default:
        break;
    }
}

std::vector<WindowEvent> SdlWindow::pollEvents() {
    std::vector<WindowEvent> out;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) translate(ev, out);
    return out;
}

void SdlWindow::present() {
    // The flush has to precede SDL_RenderPresent, so that what it draws belongs to the frame being
    // shown.
    painter_->flush();
    SDL_RenderPresent(renderer_.get());
}

void SdlWindow::setTextInput(bool on) {
    if (on) SDL_StartTextInput();
    else SDL_StopTextInput();
}

}  // namespace engine
