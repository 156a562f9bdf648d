#pragma once
// Turns UTF-8 text into pixels: lines broken at explicit newlines and, with a
// wrap width, between words (and between CJK characters, which have no
// spaces); each glyph drawn by the first face of the font's chain that has it,
// all sharing one baseline per line. Invalid UTF-8 shows as replacement marks
// rather than failing.

#include "engine/render/FontLibrary.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/TextStyle.h"

#include <string_view>

namespace engine {

struct TextExtent {
    int width = 0;       // of the widest line
    int height = 0;      // of all lines
    int lineCount = 0;
};

class TextRasterizer {
public:
    // Rendered text is cut to this many pixels on a side.
    static constexpr int kMaxTextSide = 8192;

    explicit TextRasterizer(FontLibrary& fonts) : fonts_(fonts) {}

    // The size the text will take. Empty text measures 0 x 0.
    TextExtent measure(std::string_view utf8, const TextStyle& style);

    // An RGBA32 surface as large as measure() says (up to kMaxTextSide), the text in the
    // style's colour over transparency. Null for empty text or when no face
    // can be opened.
    SurfacePtr render(std::string_view utf8, const TextStyle& style);

    FontLibrary& fonts() { return fonts_; }

private:
    struct Layout;
    Layout layout(std::string_view utf8, const TextStyle& style);

    FontLibrary& fonts_;
    bool reportedNoFaces_ = false;
};

// Decodes UTF-8, mapping every malformed sequence to U+FFFD.
std::u32string decodeUtf8(std::string_view utf8);
std::string encodeUtf8(std::u32string_view text);

}  // namespace engine
