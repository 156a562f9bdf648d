// The two outputs of the painter: our software canvas (the off-screen
// pictures) and an SDL renderer (the window's). SDL's software renderer
// stands in for the window here, drawing into a surface, so the comparison
// needs no display; XvfbWindowTest compares with a real window.

#include "OffscreenFixture.h"

#include "engine/render/FontLibrary.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/SdlPainter.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using engine::Affine2D;
using engine::Bitmap;
using engine::RgbaColor;
using engine::SdlPainter;
using engine::TextureRegion;
using render_test::Box;
using render_test::inkBox;

constexpr RgbaColor kBackground{20, 30, 40, 255};

// A picture whose every texel differs from its neighbours: red counts
// columns, green counts rows.
engine::SurfacePtr countingPicture(int w, int h) {
    engine::SurfacePtr s = engine::makeRgbaSurface(w, h);
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) {
            row[x * 4 + 0] = static_cast<std::uint8_t>(2 * x + 1);
            row[x * 4 + 1] = static_cast<std::uint8_t>(2 * y + 1);
            row[x * 4 + 2] = 90;
            row[x * 4 + 3] = 255;
        }
    }
    return s;
}

// A picture with an alpha ramp left to right and a solid band, for blending.
engine::SurfacePtr rampPicture(int w, int h) {
    engine::SurfacePtr s = engine::makeRgbaSurface(w, h);
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) {
            row[x * 4 + 0] = 240;
            row[x * 4 + 1] = static_cast<std::uint8_t>(y * 255 / h);
            row[x * 4 + 2] = 40;
            row[x * 4 + 3] = y < h / 4 ? 255 : static_cast<std::uint8_t>(x * 255 / w);
        }
    }
    return s;
}

class OutputsAgreeTest : public ::testing::Test {
protected:
    OutputsAgreeTest()
        : canvasTarget(1136, 640),
          sdlTarget(1136, 640),
          sdlRenderer(SDL_CreateSoftwareRenderer(sdlTarget.surface())),
          canvas(canvasTarget.surface(), fonts),
          sdl(sdlRenderer.get(), fonts) {}

    void SetUp() override {
        ASSERT_TRUE(canvasTarget.ok());
        ASSERT_TRUE(sdlRenderer) << SDL_GetError();
    }

    // Draws the same frame with both painters; `draw` gets each painter and
    // the bitmaps made for it from the same surfaces.
    void drawBoth(const std::function<void(SdlPainter&, const std::vector<const Bitmap*>&)>& draw,
                  const std::vector<SDL_Surface*>& pictures = {}) {
        for (SdlPainter* p : {&canvas, &sdl}) {
            std::vector<const Bitmap*> bitmaps;
            for (std::size_t i = 0; i < pictures.size(); ++i) {
                bitmaps.push_back(p->pictures().adopt("picture" + std::to_string(i), pictures[i]).bitmap);
            }
            p->beginFrame(kBackground);
            draw(*p, bitmaps);
            p->flush();
        }
    }

    // Pixels of `box` whose colours differ by more than `tolerance` in a channel.
    int differing(const Box& box, int tolerance = 12) const {
        int n = 0;
        for (int y = box.y; y < box.y + box.h; ++y)
            for (int x = box.x; x < box.x + box.w; ++x)
                n += !render_test::sameColor(canvasTarget.pixel(x, y), sdlTarget.pixel(x, y), tolerance);
        return n;
    }

    engine::OffscreenTarget canvasTarget;
    engine::OffscreenTarget sdlTarget;
    engine::RendererPtr sdlRenderer;
    engine::FontLibrary fonts;
    SdlPainter canvas;
    SdlPainter sdl;
};

// A picture drawn at its own size lands one texel per pixel, also when the
// maps leave its size a hair under whole (95.99997 used to be cut to 95 and
// stretched, losing a row and a column) and wherever it sits between pixels.
TEST_F(OutputsAgreeTest, UprightCopiesCoverWholePixelsOneTexelEach) {
    engine::SurfacePtr picture = countingPicture(96, 96);
    const float offsets[] = {0.0f, 0.25f, 0.5f, 0.75f, -0.00003f};
    const Box around{180, 220, 140, 140};
    for (const float off : offsets) {
        drawBoth(
            [&](SdlPainter& p, const std::vector<const Bitmap*>& b) {
                const Affine2D world = Affine2D::translate(200 + off, 300 + off) * Affine2D::scale(0.9999997f, 0.9999997f);
                p.drawTexture(b[0], {}, world, 96, 96);
            },
            {picture.get()});
        for (const engine::OffscreenTarget* t : {&canvasTarget, &sdlTarget}) {
            const Box ink = inkBox(*t, kBackground, 0, around);
            ASSERT_EQ(ink.w, 96) << "offset " << off;
            ASSERT_EQ(ink.h, 96) << "offset " << off;
            for (int j = 0; j < 96; ++j)
                for (int i = 0; i < 96; ++i) {
                    const RgbaColor c = t->pixel(ink.x + i, ink.y + j);
                    ASSERT_EQ(c.r, 2 * i + 1) << "column " << i << " offset " << off;
                    ASSERT_EQ(c.g, 2 * j + 1) << "row " << j << " offset " << off;
                }
        }
        EXPECT_EQ(differing(around, 0), 0);
    }
}

// Every primitive, in a cell of its own, drawn alike by both outputs: the
// same pixels covered and the same colours, up to rounding at turned edges.
TEST_F(OutputsAgreeTest, BothOutputsDrawTheSameFrame) {
    engine::SurfacePtr ramp = rampPicture(80, 60);
    engine::SurfacePtr counting = countingPicture(64, 48);
    // Upright shapes must match exactly. SDL's software renderer decides the
    // edge pixels of turned shapes by a rule of its own, so there up to about
    // a third of the outline may differ.
    struct Cell {
        const char* what;
        int allowed;
        std::function<void(SdlPainter&, const std::vector<const Bitmap*>&, const Affine2D&)> draw;
    };
    const Cell cells[] = {
        {"opaque box", 0, [](SdlPainter& p, auto&, const Affine2D& at) { p.fillRect(at, 100.4f, 70.6f, {200, 60, 90, 255}); }},
        {"faded box", 0, [](SdlPainter& p, auto&, const Affine2D& at) { p.fillRect(at, 100, 70, {90, 200, 60, 128}); }},
        {"turned box", 90,
         [](SdlPainter& p, auto&, const Affine2D& at) {
             p.fillRect(at * Affine2D::translate(50, 10) * Affine2D::rotateClockwise(30), 80, 50, {60, 90, 200, 255});
         }},
        {"tinted picture", 0, [](SdlPainter& p, auto& b, const Affine2D& at) { p.drawTexture(b[0], {}, at, 80, 60, {255, 128, 200, 180}); }},
        {"stretched picture", 0, [](SdlPainter& p, auto& b, const Affine2D& at) { p.drawTexture(b[1], {}, at, 112, 80); }},
        {"mirrored picture", 0,
         [](SdlPainter& p, auto& b, const Affine2D& at) {
             p.drawTexture(b[1], {8, 4, 40, 30, false}, at * Affine2D::translate(90, 70) * Affine2D::scale(-1.5f, -2), 40, 30);
         }},
        {"turned picture", 80,
         [](SdlPainter& p, auto& b, const Affine2D& at) {
             p.drawTexture(b[1], {}, at * Affine2D::translate(60, 0) * Affine2D::rotateClockwise(-40), 64, 48);
         }},
        {"atlas frame stored turned", 0,
         [](SdlPainter& p, auto& b, const Affine2D& at) { p.drawTexture(b[1], {4, 2, 40, 30, true}, at, 40, 30); }},
        {"radial sweep", 60,
         [](SdlPainter& p, auto& b, const Affine2D& at) { p.drawRadial(b[1], {}, at, 64, 48, 62, {255, 255, 255, 255}); }},
    };
    drawBoth(
        [&](SdlPainter& p, const std::vector<const Bitmap*>& b) {
            for (std::size_t i = 0; i < std::size(cells); ++i) {
                const float x = 20 + static_cast<float>(i % 5) * 220, y = 400 - static_cast<float>(i / 5) * 200;
                cells[i].draw(p, b, Affine2D::translate(x, y) * Affine2D::translate(0.3f, 0.6f));
            }
        },
        {ramp.get(), counting.get()});
    for (std::size_t i = 0; i < std::size(cells); ++i) {
        const int x = 20 + static_cast<int>(i % 5) * 220, top = 640 - (400 - static_cast<int>(i / 5) * 200) - 160;
        const Box cell{x - 10, top, 210, 190};
        EXPECT_LE(differing(cell), cells[i].allowed) << cells[i].what;
        // And something was drawn there at all.
        const Box ink = inkBox(canvasTarget, kBackground, 0, cell);
        EXPECT_GT(ink.w * ink.h, 1000) << cells[i].what;
    }
}

}  // namespace
