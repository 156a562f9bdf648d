/*
 * Feeds hand-made SDL events to a hidden window and checks the window events that come out, with
 * positions turned from window pixels into design coordinates. Most tests call translate directly;
 * the close test and the main loop test go through SDL's own queue. The window remembers presses
 * from one event to the next, so the order within a feed, and between feeds in one test, matters.
 * The last test follows a tap and typed keys through the loop and the director to a text field.
 */
#include "engine/render/SdlMainLoop.h"
#include "engine/render/SdlWindow.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextField.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using engine::SdlWindow;
using engine::WindowEvent;
using K = WindowEvent::Kind;

// Event translation needs a window but no display: SDL's dummy video driver
// gives one with a software surface.
class WindowEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL picks its video driver when video starts, so this has to come before the window is
        // opened. The 1 replaces a value already set in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        SdlWindow::Options o;
        o.width = 1420;
        o.height = 640;  // wider than the design: 142 px bars at the sides
        o.hidden = true;
        o.software = true;
        window = SdlWindow::open(o, fonts);
        ASSERT_TRUE(window);
        // (1420 - 1136) / 2 = 142. The pixel positions in the tests below build on this bar width.
        ASSERT_FLOAT_EQ(window->viewport().offsetX, 142);
    }

    // SDL_Event is a union, so only the member that belongs to the type may be filled: motion for
    // moves, button for presses and releases. The which value names the device and lets a test
    // pose as a mouse event made from a finger.
    SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = window->windowId();
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = window->windowId();
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    SDL_Event key(Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = window->windowId();
        e.key.keysym.sym = sym;
        return e;
    }
    std::vector<WindowEvent> feed(std::initializer_list<SDL_Event> events) {
        std::vector<WindowEvent> out;
        // One event may add nothing to the list, so the tests check its size before they index it.
        for (const SDL_Event& e : events) window->translate(e, out);
        return out;
    }

    // Declared before the window, which is opened with it: members are destroyed in reverse order,
    // so the fonts outlive the window.
    engine::FontLibrary fonts;
    std::unique_ptr<SdlWindow> window;
};

TEST_F(WindowEventsTest, MouseBecomesTouchZeroInDesignCoordinates) {
    auto out = feed({mouse(SDL_MOUSEBUTTONDOWN, 142 + 568, 320), mouse(SDL_MOUSEMOTION, 142 + 600, 300),
                     mouse(SDL_MOUSEBUTTONUP, 142 + 610, 290)});
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].kind, K::TouchBegan);
    EXPECT_EQ(out[0].touchId, 0);
    EXPECT_FLOAT_EQ(out[0].x, 568);
    EXPECT_FLOAT_EQ(out[0].y, 320);
    EXPECT_EQ(out[1].kind, K::TouchMoved);
    // Pixel row 300 counts from the top, so design y is 640 - 300 = 340.
    EXPECT_FLOAT_EQ(out[1].y, 340);
    EXPECT_EQ(out[2].kind, K::TouchEnded);
    EXPECT_FLOAT_EQ(out[2].x, 610);

    // Motion without a button, a second release, and SDL's mouse copies of
    // finger touches are not touches.
    out = feed({mouse(SDL_MOUSEMOTION, 10, 300), mouse(SDL_MOUSEBUTTONUP, 10, 300),
                mouse(SDL_MOUSEBUTTONDOWN, 100, 300, SDL_TOUCH_MOUSEID)});
    EXPECT_TRUE(out.empty());
    // A press in the letterbox begins nothing, so its release ends nothing.
    out = feed({mouse(SDL_MOUSEBUTTONDOWN, 50, 300), mouse(SDL_MOUSEMOTION, 400, 300),
                mouse(SDL_MOUSEBUTTONUP, 400, 300)});
    // x = 50 lies in the left bar, 0..142. The later move and release are over the design, but no
    // touch was begun for them to continue.
    EXPECT_TRUE(out.empty());
}

TEST_F(WindowEventsTest, FingersGetTheirOwnTouchIds) {
    // SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
    auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    };
    auto out = feed({finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 78, 0.3f, 0.5f),
                     finger(SDL_FINGERMOTION, 77, 0.5f, 0.4f), finger(SDL_FINGERUP, 78, 0.3f, 0.5f),
                     finger(SDL_FINGERUP, 77, 0.5f, 0.4f), finger(SDL_FINGERUP, 77, 0.5f, 0.4f)});
    // Six events give five: the second release of finger 77 finds no touch to end.
    ASSERT_EQ(out.size(), 5u);
    // Fingers count from 1 because 0 is the mouse's touch. SDL's own ids, 77 and 78, don't come
    // through.
    EXPECT_EQ(out[0].touchId, 1);
    EXPECT_EQ(out[1].touchId, 2);
    EXPECT_FLOAT_EQ(out[0].x, 568);
    EXPECT_FLOAT_EQ(out[0].y, 320);
    // The fraction covers the whole window, bars included, so the bar is taken off after scaling:
    // 0.3 * 1420 - 142 = 284.
    EXPECT_FLOAT_EQ(out[1].x, 0.3f * 1420 - 142);
    EXPECT_EQ(out[2].kind, K::TouchMoved);
    EXPECT_EQ(out[2].touchId, 1);
    EXPECT_EQ(out[3].kind, K::TouchEnded);
    EXPECT_EQ(out[3].touchId, 2);
    EXPECT_EQ(out[4].touchId, 1);
}

TEST_F(WindowEventsTest, KeysFocusAndClose) {
    auto out = feed({key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_a),
                     key(SDL_KEYDOWN, SDLK_BACKSPACE), key(SDL_KEYDOWN, SDLK_RETURN)});
    // Pressing Escape and releasing a letter key yield nothing. Backspace and Enter, unlike
    // Escape, act on the press.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].kind, K::Back) << "the back key acts on release";
    EXPECT_EQ(out[1].kind, K::Backspace);
    EXPECT_EQ(out[2].kind, K::Enter);

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // SDL carries typed text as UTF-8 in a fixed array inside the event; the bounded copy also
    // writes the closing zero.
    SDL_strlcpy(text.text.text, "金币", sizeof(text.text.text));
    out = feed({text});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].text, "金币");

    // Losing the focus mid-press cancels the touch where it last was.
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.windowID = window->windowId();
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    out = feed({mouse(SDL_MOUSEBUTTONDOWN, 142 + 568, 320), lost, mouse(SDL_MOUSEBUTTONUP, 142 + 568, 320)});
    // The cancel takes the place of the end: when the button comes up afterwards, the touch is
    // already gone.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].kind, K::TouchCancelled);
    EXPECT_FLOAT_EQ(out[1].y, 320);

    EXPECT_FALSE(window->quitRequested());
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.windowID = window->windowId();
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    // pollEvents reads SDL's queue, so the event is pushed there instead of being handed to
    // translate. Opening the window may have queued events too, so only the last result is
    // checked.
    SDL_PushEvent(&close);
    out = window->pollEvents();
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back().kind, K::Quit);
    EXPECT_TRUE(window->quitRequested());
}

TEST_F(WindowEventsTest, ResizeRefitsTheDesign) {
    // The real window is resized as well, so its size agrees with the event whichever of the two
    // is consulted.
    SDL_SetWindowSize(window->window(), 2272, 1600);
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.windowID = window->windowId();
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resized.window.data1 = 2272;
    resized.window.data2 = 1600;
    std::vector<WindowEvent> out;
    window->translate(resized, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, K::Resized);
    EXPECT_EQ(out[0].width, 2272);
    // The smaller of 2272 / 1136 = 2 and 1600 / 640 = 2.5 wins, and the visible height is 1600 / 2
    // = 800.
    EXPECT_FLOAT_EQ(window->viewport().scale, 2.0f);
    EXPECT_FLOAT_EQ(window->viewport().visibleHeight(), 800) << "taller: the world grows upwards";
    // The row lies 640 px above the bottom, which is 640 / 2 = 320 in design units; x is 1136 / 2
    // = 568.
    out = feed({mouse(SDL_MOUSEBUTTONDOWN, 1136, 1600 - 640)});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_FLOAT_EQ(out[0].x, 568);
    EXPECT_FLOAT_EQ(out[0].y, 320);
}

TEST_F(WindowEventsTest, TypedTextReachesTheFocusedFieldThroughTheLoop) {
    // The director is shared by the whole process, so it is reset before and after to keep this
    // scene and time step out of other tests.
    engine::Director::reset();
    auto& director = engine::Director::getInstance();
    director.setFixedDeltaTime(1.0 / 60);
    auto scene = engine::Scene::create();
    auto field = engine::TextField::create("name", "", 24);
    field->setContentSize({300, 40});
    field->setPosition(568, 320);
    scene->addChild(field);
    director.runWithScene(scene);
    {
        engine::SdlMainLoop loop(*window, director);
        // SDL 2 can start with text input already on, so this also shows that it is off once the
        // loop exists.
        EXPECT_FALSE(SDL_IsTextInputActive()) << "no field, no text";
        // Tap the field (the window has 142 px bars at the sides), then type.
        SDL_Event down = mouse(SDL_MOUSEBUTTONDOWN, 142 + 568, 320);
        SDL_Event up = mouse(SDL_MOUSEBUTTONUP, 142 + 568, 320);
        SDL_PushEvent(&down);
        SDL_PushEvent(&up);
        // One frame takes in both the press and the release, and by its end the field has focus
        // and SDL's text input is on.
        ASSERT_TRUE(loop.frame());
        EXPECT_TRUE(field->isFocused());
        EXPECT_TRUE(SDL_IsTextInputActive());
        SDL_Event text{};
        text.type = SDL_TEXTINPUT;
        SDL_strlcpy(text.text.text, "Ann", sizeof(text.text.text));
        SDL_PushEvent(&text);
        SDL_Event back = key(SDL_KEYDOWN, SDLK_BACKSPACE);
        SDL_PushEvent(&back);
        SDL_Event enter = key(SDL_KEYDOWN, SDLK_RETURN);
        SDL_PushEvent(&enter);
        // The three events are handled in the order pushed: Ann is typed, Backspace leaves An,
        // then Enter drops the focus. With Enter first, Backspace would find no focused field.
        ASSERT_TRUE(loop.frame());
        EXPECT_EQ(field->getString(), "An");
        EXPECT_FALSE(field->isFocused()) << "Enter lets the field go";
        EXPECT_FALSE(SDL_IsTextInputActive());
    }
    // The loop sits in a block of its own so that it is destroyed before this check, while window
    // and director are still alive.
    EXPECT_EQ(director.getRenderer(), nullptr) << "the loop takes its renderer away with it";
    engine::Director::reset();
}

}  // namespace
