#include "XvfbServer.h"

#include "engine/render/SdlMainLoop.h"
#include "engine/render/SdlWindow.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"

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
    void TearDown() override {
        engine::Director::reset();
        window.reset();
    }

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

TEST_F(XvfbWindowTest, ClickingAButtonRunsItsHandlerAndClosingEndsTheRun) {
    engine::Director::reset();
    auto& director = engine::Director::getInstance();
    director.setFixedDeltaTime(1.0 / 60);
    auto scene = engine::Scene::create();
    auto button = engine::Button::create("ui/btn_ok_n.png", "ui/btn_ok_p.png");
    button->setContentSize({160, 60});
    button->setPosition(280, 330);  // centred there
    button->setTitleText("OK");
    int clicks = 0;
    button->addClickEventListener([&](const engine::Widget::Ptr&) { ++clicks; });
    scene->addChild(button);
    director.runWithScene(scene);

    engine::SdlMainLoop loop(*window, director);
    ASSERT_TRUE(loop.frame());
    // The button is on screen where the design puts it (y up, so the pixel
    // row is counted from the bottom): its face, not the black backdrop.
    SDL_Rect probe{280 - 60, 640 - 330 - 22, 1, 1};  // near the top, where the bevel differs most
    Uint8 rgba[4] = {};
    ASSERT_EQ(SDL_RenderReadPixels(window->painter().renderer(), &probe, SDL_PIXELFORMAT_RGBA32, rgba, 4), 0);
    EXPECT_GT(rgba[0] + rgba[1] + rgba[2], 150);

    // Holding the mouse down shows the pressed face; letting go clicks.
    auto push = [&](Uint32 type) {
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
    EXPECT_EQ(clicks, 0);
    push(SDL_MOUSEBUTTONUP);
    ASSERT_TRUE(loop.frame());
    EXPECT_EQ(clicks, 1);
    click(100, 100);  // away from the button
    ASSERT_TRUE(loop.frame());
    EXPECT_EQ(clicks, 1);

    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.windowID = window->windowId();
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&close);
    EXPECT_EQ(loop.run(), 0u) << "the close ends the run before another frame";
    EXPECT_FALSE(loop.frame());
}

}  // namespace
