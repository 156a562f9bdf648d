#pragma once
// An off-screen 1136 x 640 canvas with its painter, and pixel helpers.

#include "engine/render/FontLibrary.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/SdlPainter.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>

namespace render_test {

inline bool sameColor(engine::RgbaColor a, engine::RgbaColor b, int tolerance = 2) {
    auto near = [tolerance](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
    return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b) && near(a.a, b.a);
}

// The pixel rectangle (top-left origin) holding every pixel that differs from
// `background`; empty (w == 0) when none does.
struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};

// Only pixels inside `within` are looked at, when it is given.
inline Box inkBox(const engine::OffscreenTarget& t, engine::RgbaColor background, int tolerance = 8,
                  Box within = {}) {
    if (within.w <= 0 || within.h <= 0) within = {0, 0, t.width(), t.height()};
    int x0 = t.width(), y0 = t.height(), x1 = -1, y1 = -1;
    for (int y = within.y; y < within.y + within.h; ++y) {
        for (int x = within.x; x < within.x + within.w; ++x) {
            if (!sameColor(t.pixel(x, y), background, tolerance)) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

class OffscreenTest : public ::testing::Test {
protected:
    static constexpr engine::RgbaColor kBackground{20, 30, 40, 255};

    explicit OffscreenTest(int width = 1136, int height = 640)
        : target(width, height), painter(target.surface(), fonts) {
        painter.setViewport(engine::Viewport::fit(1136, 640, width, height));
    }

    void SetUp() override {
        ASSERT_TRUE(target.ok());
        painter.beginFrame(kBackground);
    }

    // A solid texture of the given colour.
    const engine::Bitmap* solidTexture(const std::string& name, int w, int h, engine::RgbaColor c) {
        engine::SurfacePtr s = engine::makeRgbaSurface(w, h);
        SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
        return painter.pictures().adopt(name, s.get()).bitmap;
    }

    engine::OffscreenTarget target;
    engine::FontLibrary fonts;
    engine::SdlPainter painter;
};

}  // namespace render_test
