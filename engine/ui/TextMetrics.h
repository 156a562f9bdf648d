#pragma once
// How big a run of text is. Labels size themselves with it and rich text wraps
// with it. The default estimate needs no font file (headless runs and tests
// measure the same everywhere); the desktop renderer installs a measurer
// backed by the real font.

#include "engine/scene/Size.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TextMetrics {
public:
    using Measurer = std::function<Size(std::string_view utf8, const std::string& font, double fontSize)>;

    static Size measure(std::string_view utf8, const std::string& font, double fontSize);
    // An empty function restores the estimate.
    static void setMeasurer(Measurer measurer);

    // The estimate: 0.6 em per narrow character, 1 em for wide (CJK) ones,
    // lines 1.2 em high.
    static Size estimate(std::string_view utf8, double fontSize);
    // Code points of valid UTF-8; a broken byte counts as one.
    static std::size_t codePoints(std::string_view utf8);
    // Breaks text into lines no wider than `width` (0: only at newlines),
    // between words where it can and inside a word that alone is too wide.
    static std::vector<std::string> wrap(std::string_view utf8, const std::string& font, double fontSize,
                                         double width);
    // Splits into code points (each a substring); broken bytes stand alone.
    static std::vector<std::string_view> splitCodePoints(std::string_view utf8);
};

}  // namespace engine
