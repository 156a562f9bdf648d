#pragma once
// How a piece of text is drawn, and the colour type the SDL drawing code
// shares.

#include <cstdint>
#include <string>

namespace engine {

struct RgbaColor {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const RgbaColor&) const = default;
};

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    std::string font;       // as the layout names it; empty for the default face
    int size = 20;          // pixel height of the face
    RgbaColor color;
    int wrapWidth = 0;      // lines break to fit this many pixels; 0 never wraps
    TextAlign align = TextAlign::Left;  // of lines against each other
    bool operator==(const TextStyle&) const = default;
};

}  // namespace engine
