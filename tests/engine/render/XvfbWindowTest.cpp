#include "XvfbServer.h"

#include "engine/render/SdlWindow.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace {

using engine::SdlWindow;
using engine::WindowEvent;

class XvfbWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        server = render_test::XvfbServer::start(why);
        if (!server) GTEST_SKIP() << "no X server for the window test: " << why;
        setenv("DISPLAY", server->display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        SdlWindow::Options o;
        o.software = true;  // no GL stack needed under Xvfb
        o.vsync = false;
        window = SdlWindow::open(o, fonts);
        ASSERT_TRUE(window) << SDL_GetError();
        render_test::pinLoadedLibraries();
    }
    void TearDown() override { window.reset(); }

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

    std::unique_ptr<render_test::XvfbServer> server;
    engine::FontLibrary fonts;
    std::unique_ptr<SdlWindow> window;
};

TEST_F(XvfbWindowTest, ClickArrivesAsATapInDesignCoordinates) {
    click(300, 140);
    std::vector<WindowEvent> taps;
    for (const WindowEvent& e : window->pollEvents()) {
        if (e.kind == WindowEvent::Kind::TouchBegan || e.kind == WindowEvent::Kind::TouchEnded) taps.push_back(e);
    }
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_FLOAT_EQ(taps[0].x, 300);
    EXPECT_FLOAT_EQ(taps[0].y, 500);
    window->painter().beginFrame({10, 10, 10, 255});
    window->present();
}

}  // namespace
