#pragma once
// The small markup of rich-text lines: pieces separated by "|".
//   img=NAME                  a picture of the loaded sprite frame NAME
//   format=size:28:color:ff8800
//                             the style of the next text piece only
//   anything else             a run of text
// A piece is a picture when its first three characters are "img" and a
// style when its first six are "format", whatever follows (so the word
// "images" starts a picture). The character after "img" or "format" is
// skipped unread. Style keys: "size" (a number) and "color" (exactly six
// hexadecimal digits RRGGBB); "font", "outlineColor" and "outlineSize" are
// accepted and change nothing; other keys are ignored. Empty pieces are
// dropped, and every piece's tag is its 1-based place among the rest.
//
// Parsing gives the pieces as data; the rich-text widget turns them into
// its elements. Text from outside the game (server messages) is never
// parsed: plain() makes it one run of text whatever it holds.

#include "engine/scene/Color3.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct RichStyle {
    engine::Color3 color{255, 255, 255};
    double fontSize = 20;
    std::string fontName;  // empty: the platform's default font
    std::optional<engine::Color3> outlineColor;
    double outlineSize = 1;
};

struct RichPiece {
    enum class Kind {
        Text,   // a text element in the default style
        Label,  // a text label wrapped as a node (a styled run, or any run once an outline colour is set)
        Image,  // a picture of the sprite frame named by `text`
    };
    Kind kind = Kind::Text;
    int tag = 0;
    std::string text;
    engine::Color3 color{255, 255, 255};
    std::uint8_t opacity = 255;
    std::string fontName;
    double fontSize = 20;

    bool operator==(const RichPiece&) const = default;
};

class RichTextMarkup {
public:
    static std::vector<RichPiece> parse(std::string_view content, const RichStyle& style);
    // One text run of the whole text, in the default style.
    static std::vector<RichPiece> plain(std::string_view text, const RichStyle& style);

    // The key:value pairs of a format piece's value; a last key without a
    // value is left out.
    struct Format {
        std::optional<double> size;
        std::optional<std::string> color;
    };
    static Format getFormat(std::string_view formatStr);
};

} // namespace app
