#pragma once
// What the window reports each frame, already in the engine's terms: touch
// phases in design coordinates (the mouse is touch 0, fingers 1 and up), the
// back key, text typed for a focused field, resizes and the request to end.

#include <string>

namespace engine {

struct WindowEvent {
    enum class Kind {
        TouchBegan,
        TouchMoved,
        TouchEnded,
        TouchCancelled,  // the window lost the pointer mid-touch
        Back,            // Escape, on release, as a phone's back key
        TextInput,       // `text` holds UTF-8 typed by the user
        Backspace,
        Enter,
        Resized,         // `width` x `height` are the new output pixels
        Quit,            // the window was closed
    };

    WindowEvent() = default;
    explicit WindowEvent(Kind k) : kind(k) {}

    Kind kind = Kind::Quit;
    int touchId = 0;
    float x = 0;  // design coordinates, origin bottom left
    float y = 0;
    std::string text;
    int width = 0;
    int height = 0;
};

}  // namespace engine
