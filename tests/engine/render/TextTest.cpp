/*
 * Checks text from font lookup down to pixels, along with the painted boxes that stand in for
 * pictures. The plain tests use FontLibrary, TextRasterizer and PlaceholderArt directly and look
 * at face chains, measured sizes and rendered surfaces. The TextDrawTest cases go through the
 * fixture's painter, whose text cache and placeholder art return bitmaps that are compared for
 * identity or drawn to the target. Design coordinates have y up while pixel rows run down a
 * 640-row picture, so design height y is checked at row 640 - y. The font tests need the DejaVu
 * files at their system paths.
 */
#include "OffscreenFixture.h"

#include "engine/asset/FileUtils.h"
#include "engine/asset/TempDir.h"

#include <SDL2/SDL_ttf.h>

#include <filesystem>

namespace {

using engine::Affine2D;
using engine::FontLibrary;
using engine::PlaceholderArt;
using engine::PlaceholderKind;
using engine::RgbaColor;
using engine::TextAlign;
using engine::TextStyle;
using render_test::Box;
using render_test::inkBox;
using render_test::OffscreenTest;
using render_test::sameColor;

// Ink of a surface: the box of pixels that are not fully transparent.
Box surfaceInk(SDL_Surface* s) {
    // The bounds start inverted, so the first inked pixel sets all four. If x1 is still -1 after
    // the scan, nothing was inked and an empty box is returned.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            // Alpha is read as the fourth byte of a pixel, so the surface must be 32-bit with RGBA
            // byte order. Values up to 40 count as empty, which leaves out the faintest smoothed
            // edges.
            if (row[x * 4 + 3] > 40) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) return {};
    // Both ends are inclusive, hence the + 1: ink in columns 3 to 7 is 5 wide.
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

TEST(FontLibrary, ChineseGlyphsComeFromTheFallbackFace) {
    FontLibrary fonts;
    const auto& chain = fonts.faces("", 24);
    ASSERT_GE(chain.size(), 2u) << "needs fonts-dejavu-core and fonts-wqy-microhei";
    EXPECT_EQ(FontLibrary::faceFor(chain, U'A'), 0u);
    for (char32_t c : std::u32string(U"未知错误：")) {
        const std::size_t face = FontLibrary::faceFor(chain, c);
        EXPECT_GT(face, 0u) << "U+" << std::hex << static_cast<unsigned>(c);
        // An index above 0 does not prove the glyph exists, so the chosen face is asked directly.
        EXPECT_TRUE(TTF_GlyphIsProvided32(chain[face], c));
    }
    // A font that is not there falls back to the default faces; a real file
    // named by the layout comes first.
    EXPECT_EQ(fonts.faces("res/fonts/NoSuchFont.ttf", 24), chain);
    const auto& own = fonts.faces("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", 24);
    // The named file sits at index 0 and the default chain follows from index 1, so three entries
    // go with a default chain of two.
    ASSERT_EQ(own.size(), 3u);
    EXPECT_EQ(own[1], chain[0]);

    // A font dropped into the resources is found through the search paths.
    testutil::TempDir res;
    // The name is appended without a separator, so this relies on path() ending in a slash.
    std::filesystem::create_directories(res.path() + "fonts");
    // The copy gets an unrelated file name, so the family name read back below can only come from
    // the font data itself.
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", res.path() + "fonts/Reel.ttf");
    engine::FileUtils::instance().addSearchPath(res.path());
    const auto& dropped = fonts.faces("fonts/Reel.ttf", 24);
    // The search path is dropped before the assertions, because a failing ASSERT leaves the
    // function at once and would carry the path into later tests.
    engine::FileUtils::reset();
    ASSERT_EQ(dropped.size(), 3u);
    EXPECT_STREQ(TTF_FontFaceFamilyName(dropped[0]), "DejaVu Sans Mono");
}

TEST(TextRasterizer, MeasuresWrapsAndSurvivesBadInput) {
    FontLibrary fonts;
    engine::TextRasterizer text(fonts);
    TextStyle style;
    style.size = 20;
    const auto one = text.measure("Hello world", style);
    EXPECT_EQ(one.lineCount, 1);
    EXPECT_GT(one.width, 60);
    EXPECT_EQ(text.measure("", style).width, 0);
    EXPECT_EQ(text.measure("a\nb", style).lineCount, 2);
    // Line height must not depend on the letters: two lines of one small letter are exactly twice
    // as high as the single line measured above.
    EXPECT_EQ(text.measure("a\nb", style).height, 2 * one.height);

    style.wrapWidth = 120;
    const auto wrapped = text.measure("The quick brown fox jumps over the lazy dog", style);
    EXPECT_GE(wrapped.lineCount, 3);
    EXPECT_LE(wrapped.width, 120);
    // No spaces in Chinese: it still breaks, between characters.
    const auto cjk = text.measure("未知错误：服务器没有响应，请稍后再试一次", style);
    EXPECT_GE(cjk.lineCount, 2);
    EXPECT_LE(cjk.width, 120);
    // One word wider than the wrap breaks inside the word rather than overflowing.
    const auto longWord = text.measure("Supercalifragilisticexpialidocious", style);
    EXPECT_GE(longWord.lineCount, 2);
    EXPECT_LE(longWord.width, 120);
    style.wrapWidth = 1;  // narrower than any glyph: one per line, and it ends
    EXPECT_EQ(text.measure("abc", style).lineCount, 3);

    // With a wrap width of 0 the text stays on one line, so 20000 letters run into the size limit
    // instead of wrapping.
    style.wrapWidth = 0;
    engine::SurfacePtr runaway = text.render(std::string(20000, 'W'), style);
    ASSERT_TRUE(runaway);
    EXPECT_EQ(runaway->w, engine::TextRasterizer::kMaxTextSide) << "cut, not allocated whole";
    // Three kinds of broken UTF-8: bytes that never occur in it, a three-byte sequence cut after
    // two bytes, and an overlong encoding of zero. The leading "ok" is valid, so there is still
    // something to draw.
    const std::string bad = std::string("ok\xff\xfe") + "\xe6\x9c" + "\xc0\x80";
    engine::SurfacePtr s = text.render(bad, style);
    ASSERT_TRUE(s);
    EXPECT_GT(s->w, 0);
}

TEST(TextRasterizer, AlignsLinesAgainstEachOther) {
    FontLibrary fonts;
    engine::TextRasterizer text(fonts);
    TextStyle style;
    style.size = 20;
    // The wide first line sets the surface width; the narrow second line then has room to move,
    // and its position shows the alignment.
    const std::string lines = "WWWWWWWW\nii";
    for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        style.align = align;
        engine::SurfacePtr s = text.render(lines, style);
        ASSERT_TRUE(s);
        // The short second line's ink, alone.
        engine::SurfacePtr second = engine::makeRgbaSurface(s->w, s->h / 2);
        // Taking the lower half as the second line works because both lines have the same height.
        SDL_Rect lower{0, s->h / 2, s->w, s->h / 2};
        // Without blending the blit copies pixels along with their alpha, which is what surfaceInk
        // reads.
        SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_NONE);
        SDL_BlitSurface(s.get(), &lower, second.get(), nullptr);
        const Box ink = surfaceInk(second.get());
        const int mid = ink.x + ink.w / 2;
        if (align == TextAlign::Left) {
            // The few pixels of slack here and on the right allow for the blank margin that glyphs
            // carry beside their ink.
            EXPECT_LT(ink.x, 4);
        } else if (align == TextAlign::Center) {
            EXPECT_NEAR(mid, s->w / 2, 3);
        } else {
            EXPECT_GT(ink.x + ink.w, s->w - 4);
        }
    }
}

// Adds nothing to the fixture; it gives these tests their own suite name while keeping its painter
// and target.
class TextDrawTest : public OffscreenTest {};

TEST_F(TextDrawTest, LabelInkStaysInsideItsBoxAndColour) {
    TextStyle style;
    style.size = 28;
    style.color = {255, 220, 0, 255};
    const auto tex = painter.textCache().get("未知错误：", style);
    ASSERT_TRUE(tex);
    // The translation places the box's lower-left corner at design (300, 200), so the label may
    // ink columns from 300 on and rows from 440 - height up to 440.
    painter.drawCached(tex, Affine2D::translate(300, 200), 0, 0);
    const Box ink = inkBox(target, kBackground, 40);
    ASSERT_GT(ink.w, 100) << "five wide CJK glyphs, not empty boxes";
    EXPECT_GE(ink.x, 300);
    EXPECT_LE(ink.x + ink.w, 300 + tex.width);
    EXPECT_GE(ink.y, 640 - 200 - tex.height);
    EXPECT_LE(ink.y + ink.h, 640 - 200);
    // Somewhere in the ink the colour is the label's.
    bool found = false;
    // One matching pixel is enough, because smoothed glyph edges mix with the background and do
    // not have the pure colour.
    for (int y = ink.y; y < ink.y + ink.h && !found; ++y)
        for (int x = ink.x; x < ink.x + ink.w && !found; ++x)
            found = sameColor(target.pixel(x, y), {255, 220, 0, 255}, 6);
    EXPECT_TRUE(found);
}

TEST_F(TextDrawTest, TextTexturesAreCachedByEverythingThatChangesThem) {
    auto& cache = painter.textCache();
    TextStyle style;
    const auto a = cache.get("Spin", style);
    const auto b = cache.get("Spin", style);
    EXPECT_EQ(a.bitmap, b.bitmap);
    EXPECT_EQ(cache.misses(), 1u);
    TextStyle other = style;
    other.color = {255, 0, 0, 255};
    EXPECT_NE(cache.get("Spin", other).bitmap, a.bitmap);
    other = style;
    other.size = 30;
    cache.get("Spin", other);
    other = style;
    other.wrapWidth = 10;
    cache.get("Spin", other);
    // Four misses: the first "Spin", then one each for the new colour, size and wrap width. The
    // repeated request in between was a hit.
    EXPECT_EQ(cache.misses(), 4u);
    EXPECT_FALSE(cache.get("", style));

    // A small budget keeps the most recent entries only.
    engine::TextTextureCache small(painter.bitmaps(), painter.text(), 20000);
    // 200 different strings, "0" to "199000", are far more than the budget can hold, so older
    // entries have to go.
    for (int i = 0; i < 200; ++i) small.get(std::to_string(i * 1000), style);
    EXPECT_LE(small.bytes(), 20000u);
    EXPECT_GT(small.size(), 0u);
    const std::size_t before = small.misses();
    // Asking again for the last string must not raise the miss count; eviction may not take the
    // entry just added.
    small.get(std::to_string(199 * 1000), style);
    EXPECT_EQ(small.misses(), before) << "the newest entry stays";
}

TEST(PlaceholderArt, ShortNames) {
    // The cases fix the rule: cut after the last slash or backslash, drop a leading '#', then drop
    // the extension. A dot in a folder name is not an extension, and neither is a dot that starts
    // the name, so ".hidden" stays whole.
    const std::pair<const char*, const char*> cases[] = {
        {"ui/lobby/btn_spin.png", "btn_spin"}, {"btn_spin.png", "btn_spin"},
        {"#coin_frame.png", "coin_frame"},     {"res\\win\\bg.jpg", "bg"},
        {"no_extension", "no_extension"},      {".hidden", ".hidden"},
        {"dir.v2/name", "name"},               {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(PlaceholderArt::shortName(in), out) << in;
    EXPECT_EQ(PlaceholderArt::colorFor("btn_spin"), PlaceholderArt::colorFor("btn_spin"));
    EXPECT_NE(PlaceholderArt::colorFor("btn_spin"), PlaceholderArt::colorFor("btn_menu"));
}

TEST_F(TextDrawTest, PlaceholdersAreSizedLabelledAndCached) {
    auto& art = painter.placeholders();
    engine::SurfacePtr box = art.paint("ui/lobby/lobby_bg.png", 300, 120, PlaceholderKind::Picture, true);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->w, 300);
    EXPECT_EQ(box->h, 120);
    const auto* px = static_cast<const std::uint8_t*>(box->pixels);
    // colorFor is given the short name, so this must match what shortName makes of the path
    // painted above.
    const RgbaColor calm = PlaceholderArt::colorFor("lobby_bg");
    // The edge keeps the calm colour family; the middle carries the name in light ink.
    EXPECT_GT(px[(5 * box->pitch) + 150 * 4 + 3], 200);
    bool light = false;
    for (int y = 40; y < 80 && !light; ++y)
        for (int x = 60; x < 240 && !light; ++x) {
            const std::uint8_t* p = px + y * box->pitch + x * 4;
            // All three channels must be well above the base colour, so a mere shift in hue does
            // not pass as light ink.
            light = p[0] > calm.r + 60 && p[1] > calm.g + 60 && p[2] > calm.b + 60;
        }
    EXPECT_TRUE(light) << "the short name is written inside";

    // Buttons: rounded corners (transparent) and a lighter top than bottom.
    engine::SurfacePtr button = art.paint("btn_spin.png", 160, 60, PlaceholderKind::ButtonNormal, false);
    const auto* bp = static_cast<const std::uint8_t*>(button->pixels);
    // Byte 3 is the alpha of pixel (0, 0).
    EXPECT_EQ(bp[3], 0) << "corner outside the rounding";
    auto lum = [&](const SDL_Surface* s, int x, int y) {
        const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        return p[0] + p[1] + p[2];
    };
    // Both samples lie 8 pixels from an edge of the 60-pixel-high button, one near the top and one
    // near the bottom.
    EXPECT_GT(lum(button.get(), 80, 8), lum(button.get(), 80, 52));
    engine::SurfacePtr pressed = art.paint("btn_spin.png", 160, 60, PlaceholderKind::ButtonPressed, false);
    EXPECT_LT(lum(pressed.get(), 80, 30), lum(button.get(), 80, 30));

    const auto first = art.get("btn_spin.png", 160, 60, PlaceholderKind::ButtonNormal);
    // The folder differs but the short name is the same, so the same bitmap comes back.
    const auto again = art.get("other/btn_spin.png", 160, 60, PlaceholderKind::ButtonNormal);
    EXPECT_EQ(first.bitmap, again.bitmap) << "cached by short name, size and kind";
    EXPECT_NE(art.get("btn_spin.png", 160, 60, PlaceholderKind::ButtonPressed).bitmap, first.bitmap);
    // Absurd sizes are clamped, never allocated whole.
    EXPECT_EQ(art.get("huge", 100000, 5).width, PlaceholderArt::kMaxSide);
    // Negative and zero sides are raised to 1, so a bitmap always has at least one pixel.
    EXPECT_EQ(art.get("neg", -5, 0).width, 1);
}

}  // namespace
