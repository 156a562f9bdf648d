/*
 * Runs the engine in a real SDL window on a private X server and skips when no such server can be
 * started. The first fixture pushes mouse and close events into SDL's queue and follows them
 * through the window or the main loop to touches, button clicks and the end of the run. The second
 * test group builds one screen twice, draws it once off screen and once in a window, and compares
 * the two pictures. Window pixels have y down and design units y up, with 640 rows in both.
 */
#include "XvfbServer.h"

#include "engine/asset/FileUtils.h"
#include "engine/asset/TempDir.h"
#include "engine/asset/TextureCache.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SdlMainLoop.h"
#include "engine/render/SdlWindow.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <vector>

namespace {

using engine::SdlWindow;
using engine::WindowEvent;

// Gives each test its own X server and one open window that uses software rendering.
class XvfbWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        server = render_test::XvfbServer::start(why);
        // Skipping ends SetUp here and the test body does not run. TearDown still does, and it
        // copes with a window that was never opened.
        if (!server) GTEST_SKIP() << "no X server for the window test: " << why;
        // SDL reads these two variables when its video part starts, so they must be set before the
        // window is opened.
        setenv("DISPLAY", server->display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        SdlWindow::Options o;
        o.software = true;  // no GL stack needed under Xvfb
        o.vsync = false;
        window = SdlWindow::open(o, fonts);
        ASSERT_TRUE(window) << SDL_GetError();
        render_test::pinLoadedLibraries();
    }
    // The window closes here, while the server is still running; the server ends later, with the
    // fixture's members.
    void TearDown() override {
        engine::Director::reset();
        window.reset();
    }

    // Queues a press and a release directly in SDL, without going through the X server. Both are
    // pending when it returns, so whoever reads the queue next sees them together. A failed ASSERT
    // leaves this helper only, not the test that called it.
    void click(int x, int y) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.windowID = window->windowId();
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        }
    }

    // Members are destroyed in reverse order, so the server outlives the fonts and the window that
    // depend on them.
    std::unique_ptr<render_test::XvfbServer> server;
    engine::FontLibrary fonts;
    std::unique_ptr<SdlWindow> window;
};

TEST_F(XvfbWindowTest, ClickArrivesAsATapInDesignCoordinates) {
    click(300, 140);
    std::vector<WindowEvent> taps;
    // Opening a window queues events of its own, so the touches are picked out before counting.
    for (const WindowEvent& e : window->pollEvents()) {
        if (e.kind == WindowEvent::Kind::TouchBegan || e.kind == WindowEvent::Kind::TouchEnded) taps.push_back(e);
    }
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_FLOAT_EQ(taps[0].x, 300);
    // The click at row 140 arrives at design height 640 - 140 = 500; x is unchanged.
    EXPECT_FLOAT_EQ(taps[0].y, 500);
    // Drawing and presenting an empty frame just has to complete; its pixels are not checked.
    window->painter().beginFrame({10, 10, 10, 255});
    window->present();
}

TEST_F(XvfbWindowTest, ClickingAButtonRunsItsHandlerAndClosingEndsTheRun) {
    engine::Director::reset();
    auto& director = engine::Director::getInstance();
    // A fixed step makes a frame advance by the same time however slowly the test machine runs.
    director.setFixedDeltaTime(1.0 / 60);
    auto scene = engine::Scene::create();
    auto button = engine::Button::create("ui/btn_ok_n.png", "ui/btn_ok_p.png");
    button->setContentSize({160, 60});
    button->setPosition(280, 330);  // centred there
    button->setTitleText("OK");
    // The click handler refers to this local, so it must not be run after the test body has ended.
    int clicks = 0;
    button->addClickEventListener([&](const engine::Widget::Ptr&) { ++clicks; });
    scene->addChild(button);
    director.runWithScene(scene);

    engine::SdlMainLoop loop(*window, director);
    ASSERT_TRUE(loop.frame());
    // The button is on screen where the design puts it (y up, so the pixel
    // row is counted from the bottom): its face, not the black backdrop.
    SDL_Rect probe{280 - 60, 640 - 330 - 22, 1, 1};  // near the top, where the bevel differs most
    // The button covers columns 200 to 360 and rows 280 to 340. The probe at (220, 288) is 8 rows
    // below its top edge and well to the left of the title.
    Uint8 rgba[4] = {};
    ASSERT_EQ(SDL_RenderReadPixels(window->painter().renderer(), &probe, SDL_PIXELFORMAT_RGBA32, rgba, 4), 0);
    EXPECT_GT(rgba[0] + rgba[1] + rgba[2], 150);

    // Holding the mouse down shows the pressed face; letting go clicks.
    auto push = [&](Uint32 type) {
        // Sends a single event, unlike click(), so a frame can be drawn while the button is held
        // down. Row 640 - 330 = 310 is the button's centre.
        SDL_Event e{};
        e.type = type;
        e.button.windowID = window->windowId();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 280;
        e.button.y = 640 - 330;
        SDL_PushEvent(&e);
    };
    push(SDL_MOUSEBUTTONDOWN);
    ASSERT_TRUE(loop.frame());
    Uint8 held[4] = {};
    ASSERT_EQ(SDL_RenderReadPixels(window->painter().renderer(), &probe, SDL_PIXELFORMAT_RGBA32, held, 4), 0);
    EXPECT_LT(held[0] + held[1] + held[2], rgba[0] + rgba[1] + rgba[2]) << "pressed reads darker";
    // The press alone must not count as a click; the handler waits for the release.
    EXPECT_EQ(clicks, 0);
    push(SDL_MOUSEBUTTONUP);
    ASSERT_TRUE(loop.frame());
    EXPECT_EQ(clicks, 1);
    // This is design point (100, 540), outside the button's columns 200 to 360, so the count must
    // stay at 1.
    click(100, 100);  // away from the button
    ASSERT_TRUE(loop.frame());
    EXPECT_EQ(clicks, 1);

    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.windowID = window->windowId();
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&close);
    // run() gives 0 because the close is handled before a frame is completed, and frame() keeps
    // refusing afterwards.
    EXPECT_EQ(loop.run(), 0u) << "the close ends the run before another frame";
    EXPECT_FALSE(loop.frame());
}

// --- The window draws the frame the off-screen picture shows ------------

// A frame as 0xAARRGGBB pixels, top-left origin.
struct Frame {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    // Alpha is forced to opaque so that frames from different sources compare by colour alone. The
    // index is not checked, so x and y must lie inside the frame.
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x] | 0xff000000u; }
};

// Compares blue, green and red in turn and leaves out alpha. A difference equal to the tolerance
// still counts as near.
bool near(std::uint32_t a, std::uint32_t b, int tolerance) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff);
        if (d > tolerance || d < -tolerance) return false;
    }
    return true;
}

// A rectangle in frame pixels, counted from the top left.
struct Area {
    int x = 0, y = 0, w = 0, h = 0;
};

// The pixels of `area` unlike `ground`: their bounds.
Area inkIn(const Frame& f, const Area& area, std::uint32_t ground) {
    // Starts with inverted bounds; x1 left at -1 means no ink and gives an empty area. The area
    // must lie within the frame, because at() does not check.
    int x0 = area.x + area.w, y0 = area.y + area.h, x1 = -1, y1 = -1;
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x) {
            if (near(f.at(x, y), ground, 40)) continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    if (x1 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

constexpr engine::RgbaColor kFace{40, 110, 70, 255};
// kFace packed as 0xAARRGGBB: 40, 110 and 70 are 0x28, 0x6e and 0x46. The two constants have to
// change together, or whole button faces would count as title ink.
constexpr std::uint32_t kFacePixel = 0xff286e46u;

struct Title {
    const char* text;
    float x, y;  // the button's centre, design units
};
constexpr Title kTitles[] = {{"Play as Guest", 300, 170}, {"Log in with Facebook", 760, 170}, {"OK", 568, 330}};
// Used both to build the buttons and to work out where to look for their titles.
constexpr float kButtonW = 300, kButtonH = 94;

// A login-like screen: titled buttons on flat art, a label, real pictures
// upright, turned and faded, and a missing one. Built after whatever
// measures text for it is in place, as the game builds its screens.
std::shared_ptr<engine::Scene> buildScreen() {
    using namespace engine;
    // Called once per renderer, so both pictures come from a freshly built scene with the same
    // contents.
    auto scene = Scene::create();
    scene->addChild(LayerColor::create(Color3(20, 30, 40), 255, {1136, 640}));
    for (const Title& t : kTitles) {
        auto button = Button::create("face.png");
        button->setContentSize({kButtonW, kButtonH});
        button->setPosition(t.x, t.y);
        button->setTitleFontSize(26);
        button->setTitleText(t.text);
        scene->addChild(button);
    }
    auto version = Text::create("Version: 1.0", "", 24);
    // Anchored at its lower right corner, so the label grows to the left and ends 16 units before
    // the right edge whatever its measured width.
    version->setAnchorPoint({1, 0});
    version->setPosition(1120, 10);
    scene->addChild(version);
    // The two arrays are read side by side: one picture as it is, one turned by 30 degrees, one
    // faded to opacity 140.
    const float turns[] = {0, 30, 0};
    const std::uint8_t fades[] = {255, 255, 140};
    for (int i = 0; i < 3; ++i) {
        auto picture = Sprite::create("symbol.png");
        picture->setContentSize({96, 96});
        // The centres fall at x = 200, 350.4 and 500.8 and at height 480.3, so both renderers also
        // have to agree on positions between pixels.
        picture->setPosition(200 + 150.4f * static_cast<float>(i), 480.3f);
        picture->setRotation(turns[i]);
        picture->setOpacity(fades[i]);
        scene->addChild(picture);
    }
    auto missing = Sprite::create("ui/missing_banner.png");
    missing->setContentSize({240, 80});
    missing->setPosition(900, 480);
    scene->addChild(missing);
    return scene;
}

// Prepares the server and two picture files but opens no window: the test does that itself, after
// the off-screen picture is finished.
class WindowMatchesOffscreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        server = render_test::XvfbServer::start(why);
        if (!server) GTEST_SKIP() << "no X server for the window comparison: " << why;
        setenv("DISPLAY", server->display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        engine::FileUtils::instance().addSearchPath(res.path());
        // A flat colour stays flat when stretched to the button's size, so whatever differs from
        // it inside a button is title ink.
        writePicture("face.png", 8, 8, [](int, int) { return kFace; });
        writePicture("symbol.png", 96, 96, [](int x, int y) {
            // An opaque rim 8 pixels wide surrounds a half-transparent gradient. Inside the rim x
            // and y reach 87 at most, so doubling gives up to 174 and fits a byte.
            const bool rim = x < 8 || y < 8 || x >= 88 || y >= 88;
            return rim ? engine::RgbaColor{40, 40, 90, 255}
                       : engine::RgbaColor{static_cast<std::uint8_t>(x * 2), static_cast<std::uint8_t>(y * 2), 40, 200};
        });
    }
    void TearDown() override {
        engine::TextureCache::reset();
        engine::FileUtils::reset();
    }

    template <typename F>
    void writePicture(const std::string& name, int w, int h, F colour) {
        // Asks `colour` for every pixel and stores the result as R, G, B, A bytes, row by row
        // through the pitch. A failed save ends this helper but not SetUp.
        engine::SurfacePtr s = engine::makeRgbaSurface(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const engine::RgbaColor c = colour(x, y);
                auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        ASSERT_EQ(IMG_SavePNG(s.get(), (res.path() + name).c_str()), 0);
    }

    std::unique_ptr<render_test::XvfbServer> server;
    testutil::TempDir res;
};

TEST_F(WindowMatchesOffscreenTest, TitlesTextAndPicturesLandOnTheSamePixels) {
    // Declared outside the block because the pixels must outlive the renderer and scene that made
    // them.
    Frame offscreen;
    {
        // As --headless draws: the off-screen renderer first, then the screen.
        engine::OffscreenRenderer renderer(1136, 640);
        ASSERT_TRUE(renderer.ok());
        auto scene = buildScreen();
        renderer.draw(*scene);
        const SDL_Surface* s = renderer.target().surface();
        offscreen = {s->w, s->h, {}};
        for (int y = 0; y < s->h; ++y) {
            // Rows are copied singly since the pitch may be larger than the width. The values are
            // taken as they are, so the target must use the same ARGB packing that the window is
            // read back in.
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
            offscreen.pixels.insert(offscreen.pixels.end(), row, row + s->w);
        }
    }
    // Empties the cache between the two halves, so the window's screen loads its pictures anew and
    // does not meet entries from the first renderer.
    engine::TextureCache::reset();

    Frame window;
    {
        // As the game opens its window: its own renderer (accelerated where
        // there is one), the screen built afterwards.
        engine::FontLibrary fonts;
        // Software rendering is not requested here, unlike in the first fixture; the renderer in
        // use is printed to help explain a mismatch.
        engine::SdlWindow::Options o;
        o.vsync = false;
        auto w = engine::SdlWindow::open(o, fonts);
        ASSERT_TRUE(w) << SDL_GetError();
        render_test::pinLoadedLibraries();
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(w->painter().renderer(), &info);
        std::cerr << "window renderer: " << (info.name ? info.name : "?") << "\n";
        // The comparison needs one output pixel per design unit; at another size the two frames
        // would not line up.
        ASSERT_EQ(w->viewport().outputWidth, 1136);
        ASSERT_EQ(w->viewport().outputHeight, 640);
        auto scene = buildScreen();
        engine::SdlRenderer renderer(w->painter());
        renderer.beginFrame();
        scene->visit(renderer, scene->computeDrawState());
        renderer.endFrame();
        window = {1136, 640, std::vector<std::uint32_t>(1136 * 640)};
        // The pixels are read before present(), because SDL does not promise what the back buffer
        // holds afterwards.
        ASSERT_EQ(SDL_RenderReadPixels(w->painter().renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, window.pixels.data(),
                                       1136 * 4),
                  0)
            << SDL_GetError();
        w->present();
    }
    engine::TextureCache::reset();

    // Titles: centred on their buttons, inside them, and where the
    // off-screen picture has them.
    for (const Title& t : kTitles) {
        // The button's rectangle in pixels, drawn in by 2 on each side to keep its edges out. For
        // "OK" this gives x = 568 - 150 + 2 = 420, y = 640 - 330 - 47 + 2 = 265, and a size of 296
        // by 90.
        const Area button{static_cast<int>(t.x - kButtonW / 2) + 2, static_cast<int>(640 - t.y - kButtonH / 2) + 2,
                          static_cast<int>(kButtonW) - 4, static_cast<int>(kButtonH) - 4};
        const Area inWindow = inkIn(window, button, kFacePixel);
        const Area offScreen = inkIn(offscreen, button, kFacePixel);
        // Checked first, because two missing titles would give equal empty areas and pass the
        // comparisons that follow.
        ASSERT_GT(inWindow.w, 0) << t.text;
        EXPECT_NEAR(inWindow.x, offScreen.x, 1) << t.text;
        EXPECT_NEAR(inWindow.w, offScreen.w, 1) << t.text;
        EXPECT_NEAR(inWindow.y, offScreen.y, 1) << t.text;
        EXPECT_NEAR(inWindow.x + inWindow.w / 2.0, t.x, 2.0) << t.text << " sits off its button's centre";
        // inkIn never looks beyond the area, so a title that is too wide shows up as ink touching
        // its border. That is why the comparison is strict.
        EXPECT_GT(inWindow.x, button.x) << t.text << " sticks out of its button";
        EXPECT_LT(inWindow.x + inWindow.w, button.x + button.w) << t.text << " sticks out of its button";
    }
    // Everything else: pixel for pixel, up to rounding at turned edges.
    int differing = 0;
    for (int y = 0; y < 640; ++y)
        for (int x = 0; x < 1136; ++x) differing += !near(window.at(x, y), offscreen.at(x, y), 12);
    // The limit of 400 is a tiny share of the 1136 x 640 = 727040 pixels, enough for edge rounding
    // but not for a misplaced picture.
    EXPECT_LT(differing, 400) << "pixels that differ between the window and the off-screen picture";
}

}  // namespace
