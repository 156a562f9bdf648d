/*
 * Turns UTF-8 text and a style into either a size or a surface with the text drawn on it. Both
 * measure and render go through layout, which decodes the text, picks a face for each character,
 * breaks lines and groups neighbouring characters of one face into runs. Because they share it, a
 * measured size matches the drawn one up to the kMaxTextSide limit. decodeUtf8 and encodeUtf8
 * convert at the two ends: code points for breaking lines, UTF-8 again for SDL_ttf.
 */
#include "engine/render/TextRasterizer.h"

#include "core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

namespace engine {

// Never fails: a bad lead byte, a cut-off sequence, an overlong form, a surrogate or a value above
// 0x10FFFF yields U+FFFD and moves on by one byte, so decoding picks up again at the next good
// character. For example C3 A9 gives (3 << 6) | 0x29 = 0xE9, while the overlong C0 80 gives two
// U+FFFD.
std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int len = 0;
        char32_t cp = 0;
        // The smallest value that really needs this many bytes; anything below it was encoded too
        // long and is rejected.
        char32_t min = 0;
        if (c < 0x80) { cp = c; len = 1; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; len = 2; min = 0x80; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; len = 3; min = 0x800; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; len = 4; min = 0x10000; }
        else { out.push_back(0xFFFD); ++i; continue; }
        if (i + static_cast<std::size_t>(len) > s.size()) { out.push_back(0xFFFD); ++i; continue; }
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(len);
    }
    return out;
}

// Does not check its input, so it relies on valid code points such as decodeUtf8 produces. U+20AC
// takes the three-byte branch and becomes E2 82 AC.
std::string encodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

namespace {

// Ideographs, kana, hangul and full-width forms: a line may break before or
// after any of them.
bool breaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

// Line feeds are absent because layout splits paragraphs on them first. A no-break space is not
// listed either, so it never offers a break.
bool isSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// A stretch of one line drawn with a single face. face indexes Layout::faces, and x is measured
// from the start of the line, before alignment shifts it.
struct Run {
    std::size_t face = 0;
    std::string utf8;
    int x = 0;
    int width = 0;
};

}  // namespace

// lines and lineWidths run in parallel, one entry per line. The font pointers come from fonts_ and
// are not closed here.
struct TextRasterizer::Layout {
    std::vector<_TTF_Font*> faces;
    std::vector<std::vector<Run>> lines;
    std::vector<int> lineWidths;
    int ascent = 0;
    int lineHeight = 0;
    TextExtent metrics;
};

TextRasterizer::Layout TextRasterizer::layout(std::string_view utf8, const TextStyle& style) {
    Layout out;
    if (utf8.empty()) return out;
    out.faces = fonts_.faces(style.font, style.size);
    if (out.faces.empty()) {
        // Logged once per rasterizer, since layout may run for many texts and would repeat the
        // same message.
        if (!reportedNoFaces_) {
            reportedNoFaces_ = true;
            core::Log::error("text: no font face can be opened; text is not drawn");
        }
        return out;
    }
    const std::u32string text = decodeUtf8(utf8);

    // Per code point: its face, and its advance for line breaking.
    std::vector<std::size_t> faceOf(text.size());
    std::vector<int> advance(text.size(), 0);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // Both keep face 0 and advance 0, so they take no room in wrapping. A line feed never
        // lands inside a range, and a carriage return is left out when the runs are built.
        if (c == U'\n' || c == U'\r') continue;
        if (c == U'\t') c = U' ';
        faceOf[i] = FontLibrary::faceFor(out.faces, c);
        int adv = 0;
        // Code points beyond 16 bits are measured by the whole-run size below.
        if (TTF_GlyphMetrics32(out.faces[faceOf[i]], static_cast<Uint32>(c), nullptr, nullptr,
                               nullptr, nullptr, &adv) == 0) {
            // If the metrics call fails the advance stays 0, which affects only where lines break;
            // run widths are measured separately below.
            advance[i] = adv;
        }
    }

    // Break into lines of [begin, end) code point ranges: greedy, ending a
    // line at its last break opportunity that fits, or mid-word when a word
    // alone is wider than the wrap. Every line takes at least one character,
    // so breaking always ends.
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    const int wrap = style.wrapWidth;
    std::size_t paragraph = 0;
    // The <= lets a text ending in a line feed produce a last empty line: "a\n" gives the ranges
    // [0,1) and [2,2).
    while (paragraph <= text.size()) {
        std::size_t end = text.find(U'\n', paragraph);
        if (end == std::u32string::npos) end = text.size();
        std::size_t pos = paragraph;
        if (wrap <= 0 || pos == end) {
            ranges.emplace_back(pos, end);
        }
        while (wrap > 0 && pos < end) {
            int w = 0;
            std::size_t lastBreak = std::string::npos;
            std::size_t i = pos;
            for (; i < end; ++i) {
                const char32_t c = text[i];
                // A space never ends a line by itself, so spaces may hang past the wrap and are
                // trimmed later. With wrap 50 and 10 per character, "hello world" stops at the w,
                // and lastBreak = 5 gives the lines "hello" and "world".
                if (!isSpace(c) && i > pos && w + advance[i] > wrap) break;
                w += advance[i];
                if (isSpace(c)) {
                    lastBreak = i;
                } else if (breaksAnywhere(c) || (i + 1 < end && breaksAnywhere(text[i + 1]))) {
                    // The break falls after character i, either because it is an ideograph or the
                    // like itself, or because the next one is.
                    lastBreak = i + 1;
                }
            }
            if (i == end) {
                ranges.emplace_back(pos, end);
                break;
            }
            // A break at pos itself, from a leading space, would make an empty line without
            // progress, so the line is cut at i instead. A word of 8 characters at 10 each in wrap
            // 50 is cut the same way, into 5 and 3.
            const std::size_t lineEnd = (lastBreak != std::string::npos && lastBreak > pos) ? lastBreak : i;
            ranges.emplace_back(pos, lineEnd);
            // The loop stopped at a non-space at or after lineEnd, so skipping the spaces cannot
            // run to the end of the paragraph and lose the rest.
            pos = lineEnd;
            while (pos < end && isSpace(text[pos])) ++pos;
        }
        paragraph = end + 1;
    }

    // Takes the maximum over the whole face list and not just the faces in use, so line height
    // does not change with the characters shown.
    for (_TTF_Font* f : out.faces) {
        out.ascent = std::max(out.ascent, TTF_FontAscent(f));
    }
    int descent = 0;
    for (_TTF_Font* f : out.faces) descent = std::max(descent, -TTF_FontDescent(f));
    // SDL_ttf reports descent as a negative number, hence the sign change above. Ascents of 20 and
    // 24 with descents of -5 and -8 need 24 + 8 = 32, which wins over a line skip of 26.
    out.lineHeight = std::max(TTF_FontLineSkip(out.faces[0]), out.ascent + descent);

    for (auto [b, e] : ranges) {
        // Trailing spaces take no room at a line's end.
        while (e > b && (isSpace(text[e - 1]) || text[e - 1] == U'\r')) --e;
        std::vector<Run> runs;
        int x = 0;
        std::size_t i = b;
        while (i < e) {
            const std::size_t face = faceOf[i];
            std::u32string piece;
            // Characters are collected as long as the face stays the same, so each run can be
            // measured and drawn by one call.
            while (i < e && faceOf[i] == face) {
                char32_t c = text[i];
                if (c == U'\t') c = U' ';
                if (c != U'\r') piece.push_back(c);
                ++i;
            }
            Run run;
            run.face = face;
            run.utf8 = encodeUtf8(piece);
            int w = 0, h = 0;
            // The run is measured as a whole, which includes kerning, so its width can differ a
            // little from the sum of the advances used for wrapping. A run left empty by a
            // carriage return keeps width 0.
            if (!run.utf8.empty() && TTF_SizeUTF8(out.faces[face], run.utf8.c_str(), &w, &h) == 0) {
                run.width = w;
            }
            run.x = x;
            x += run.width;
            runs.push_back(std::move(run));
        }
        out.lines.push_back(std::move(runs));
        out.lineWidths.push_back(x);
        out.metrics.width = std::max(out.metrics.width, x);
    }
    out.metrics.lineCount = static_cast<int>(out.lines.size());
    out.metrics.height = out.metrics.lineCount * out.lineHeight;
    // Text without visible width, such as line feeds alone, reports the same default extent as
    // empty text, not a height of several lines.
    if (out.metrics.width == 0) out.metrics = {};
    return out;
}

TextExtent TextRasterizer::measure(std::string_view utf8, const TextStyle& style) {
    return layout(utf8, style).metrics;
}

SurfacePtr TextRasterizer::render(std::string_view utf8, const TextStyle& style) {
    Layout lay = layout(utf8, style);
    // Null means there is nothing to draw, and callers must expect it; a surface that cannot be
    // created gives null as well.
    if (lay.metrics.width <= 0 || lay.metrics.height <= 0) return nullptr;
    // A runaway text (a whole file in one label) is cut at the edge rather
    // than allocated whole.
    SurfacePtr target = makeRgbaSurface(std::min(lay.metrics.width, kMaxTextSide),
                                        std::min(lay.metrics.height, kMaxTextSide));
    if (!target) return nullptr;
    const SDL_Color color{style.color.r, style.color.g, style.color.b, style.color.a};
    for (std::size_t li = 0; li < lay.lines.size(); ++li) {
        const int lineWidth = lay.lineWidths[li];
        int shift = 0;
        if (style.align == TextAlign::Center) shift = (lay.metrics.width - lineWidth) / 2;
        if (style.align == TextAlign::Right) shift = lay.metrics.width - lineWidth;
        const int top = static_cast<int>(li) * lay.lineHeight;
        for (const Run& run : lay.lines[li]) {
            if (run.utf8.empty()) continue;
            _TTF_Font* face = lay.faces[run.face];
            SurfacePtr glyphs(TTF_RenderUTF8_Blended(face, run.utf8.c_str(), color));
            if (!glyphs) continue;
            // Blend the glyphs' own alpha into the target and keep the
            // target's alpha where glyphs overlap (neighbouring runs).
            SDL_SetSurfaceBlendMode(glyphs.get(), SDL_BLENDMODE_BLEND);
            // Puts the faces on a common baseline: with a line ascent of 24, a face whose own
            // ascent is 20 starts 4 pixels lower. The blit cuts off whatever passes the edge of a
            // size-limited target.
            SDL_Rect dst{shift + run.x, top + lay.ascent - TTF_FontAscent(face), glyphs->w, glyphs->h};
            SDL_BlitSurface(glyphs.get(), nullptr, target.get(), &dst);
        }
    }
    return target;
}

}  // namespace engine
