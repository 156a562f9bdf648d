/*
 * Measures text and breaks it into lines, working on UTF-8 code points. Sizes come from one
 * process-wide measurer when it is set, and otherwise from a fixed estimate. Wrapping asks for a
 * size through the same path, so its line breaks follow whichever of the two is in force.
 */
#include "engine/ui/TextMetrics.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
TextMetrics::Measurer& measurer() {
    static TextMetrics::Measurer m;
    return m;
}

// Lead bytes give the length: 0xC3 gives 2, 0xE4 gives 3, 0xF0 gives 4. A stray continuation byte
// such as 0x80 falls through to 1.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xe) return 3;
    if ((lead >> 3) == 0x1e) return 4;
    return 1;
}

bool validSequence(std::string_view s, std::size_t i, std::size_t len) {
    if (i + len > s.size()) return false;
    for (std::size_t k = 1; k < len; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xc0) != 0x80) return false;
    return true;
}
}  // namespace

std::vector<std::string_view> TextMetrics::splitCodePoints(std::string_view utf8) {
    std::vector<std::string_view> out;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t len = sequenceLength(static_cast<unsigned char>(utf8[i]));
        // A truncated or broken sequence gives up one byte only, so decoding resumes at the next
        // byte and the loop still advances.
        if (!validSequence(utf8, i, len)) len = 1;
        // The pieces are views into the caller's buffer, which must outlive them.
        out.push_back(utf8.substr(i, len));
        i += len;
    }
    return out;
}

std::size_t TextMetrics::codePoints(std::string_view utf8) { return splitCodePoints(utf8).size(); }

Size TextMetrics::estimate(std::string_view utf8, double fontSize) {
    double lineWidth = 0, widest = 0;
    int lines = 1;
    for (auto cp : splitCodePoints(utf8)) {
        if (cp == "\n") {
            widest = std::max(widest, lineWidth);
            lineWidth = 0;
            ++lines;
            continue;
        }
        // Byte length stands in for glyph width. At size 10, "ab\nc" is 12 wide (2 x 6) and 24
        // high (2 lines x 12).
        lineWidth += (cp.size() >= 3 ? 1.0 : 0.6) * fontSize;
    }
    widest = std::max(widest, lineWidth);
    return {widest, lines * fontSize * 1.2};
}

Size TextMetrics::measure(std::string_view utf8, const std::string& font, double fontSize) {
    if (auto& m = measurer()) return m(utf8, font, fontSize);
    return estimate(utf8, fontSize);
}

std::vector<std::string> TextMetrics::wrap(std::string_view utf8, const std::string& font, double fontSize,
                                           double width) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t nl = utf8.find('\n', start);
        std::string_view para = utf8.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (width <= 0) {
            lines.emplace_back(para);
        } else {
            std::string line;
            const auto cps = splitCodePoints(para);
            std::size_t lastBreak = std::string::npos;  // byte length of `line` at the last space
            for (auto cp : cps) {
                std::string candidate = line + std::string(cp);
                // The first code point of a line is taken even when it is too wide, so a tiny
                // width cannot produce empty lines or stall.
                if (!line.empty() && measure(candidate, font, fontSize).width > width) {
                    // A space that overflows becomes the break itself and is dropped.
                    if (cp == " ") {
                        lines.push_back(line);
                        line.clear();
                        lastBreak = std::string::npos;
                        continue;
                    }
                    // With the estimate, size 10 and width 30, "ab cde" overflows at "e" with
                    // lastBreak 2: "ab" is pushed and "cde" carries on. A break at 0 is a leading
                    // space and would push an empty line.
                    if (lastBreak != std::string::npos && lastBreak > 0) {
                        lines.push_back(line.substr(0, lastBreak));
                        line = line.substr(lastBreak + 1) + std::string(cp);
                    } else {
                        lines.push_back(line);
                        line = std::string(cp);
                    }
                    lastBreak = std::string::npos;
                    continue;
                }
                if (cp == " ") lastBreak = line.size();
                line = std::move(candidate);
            }
            // An empty paragraph still gives a line, so "a\n" yields "a" and "".
            lines.push_back(line);
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

void TextMetrics::setMeasurer(Measurer m) { measurer() = std::move(m); }

}  // namespace engine
