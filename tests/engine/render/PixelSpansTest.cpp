/*
 * Compares the row blends with the one-pixel functions over and tinted, then checks those two
 * against plain alpha arithmetic. The row tests demand exact equality, so a faster row loop may
 * not round differently from the single-pixel path. The arithmetic test allows small rounding
 * errors. Pixels are 32-bit words with alpha in the top byte, then red, green and blue, the
 * colours already multiplied by alpha.
 */
#include "engine/render/PixelSpans.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

namespace px = engine::pixels;

// Random premultiplied pixels, with runs of solid and empty ones as pictures have.
std::vector<std::uint32_t> randomPixels(std::mt19937& rng, int n) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(n));
    for (auto& p : out) {
        const int kind = static_cast<int>(rng() % 4);
        // About a quarter of the pixels are empty and a quarter solid, values a random byte would
        // seldom hit; the rest take any alpha.
        const std::uint8_t a = kind == 0 ? 0 : kind == 1 ? 255 : static_cast<std::uint8_t>(rng() % 256);
        p = px::premultiplied({static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()),
                               static_cast<std::uint8_t>(rng()), a});
    }
    return out;
}

// Every length, so the four-pixel steps and the odd ends are both taken,
// against the one-pixel reference.
TEST(PixelSpans, RowsMatchThePixelByPixelBlend) {
    // The fixed seed makes a failing length and index come back on the next run.
    std::mt19937 rng(11);
    // A neutral tint, one that changes colour and alpha, and one that makes everything
    // transparent.
    const px::Tint tints[] = {px::Tint::of({255, 255, 255, 255}), px::Tint::of({255, 128, 0, 200}),
                              px::Tint::of({10, 20, 30, 0})};
    for (int n = 0; n < 40; ++n) {
        const auto src = randomPixels(rng, n);
        const auto dst = randomPixels(rng, n);
        auto plain = dst;
        px::blend(plain.data(), src.data(), n);
        for (int i = 0; i < n; ++i) ASSERT_EQ(plain[static_cast<std::size_t>(i)], px::over(src[i], dst[i])) << n << " " << i;
        for (const px::Tint& t : tints) {
            // The blends write over their destination, so each starts from a fresh copy and dst
            // stays intact for the reference.
            auto tinted = dst;
            px::blendTinted(tinted.data(), src.data(), n, t);
            for (int i = 0; i < n; ++i) {
                ASSERT_EQ(tinted[static_cast<std::size_t>(i)], px::over(px::tinted(src[i], t), dst[i])) << n << " " << i;
            }
        }
        // Half transparent, opaque and empty. The colours are premultiplied, so no channel exceeds
        // the alpha: 0x40 is within 0x80.
        for (const std::uint32_t color : {0x80402010u, 0xff336699u, 0x00000000u}) {
            auto solid = dst;
            px::blendSolid(solid.data(), n, color);
            for (int i = 0; i < n; ++i) ASSERT_EQ(solid[static_cast<std::size_t>(i)], px::over(color, dst[i]));
        }
    }
}

// The blend is SDL's "source over": straight colours mixed by alpha.
TEST(PixelSpans, OverIsTheStraightAlphaMix) {
    const engine::RgbaColor cases[] = {{200, 100, 50, 128}, {255, 255, 255, 1}, {0, 0, 0, 254}, {90, 180, 30, 77}};
    for (const auto& c : cases) {
        const std::uint32_t dst = 0xff204060u;
        const std::uint32_t out = px::over(px::premultiplied(c), dst);
        auto mix = [&](int s, int d) { return (s * c.a + d * (255 - c.a)) / 255.0; };
        // Premultiplying and blending can each round, hence a tolerance just over 1.
        EXPECT_NEAR((out >> 16) & 0xff, mix(c.r, 0x20), 1.01);
        EXPECT_NEAR((out >> 8) & 0xff, mix(c.g, 0x40), 1.01);
        EXPECT_NEAR(out & 0xff, mix(c.b, 0x60), 1.01);
        EXPECT_EQ(out >> 24, 255u);
    }
    // A tint scales the straight colour and the alpha, as SDL's mods do.
    const std::uint32_t white = px::premultiplied({255, 255, 255, 255});
    const std::uint32_t half = px::tinted(white, px::Tint::of({255, 0, 128, 128}));
    EXPECT_EQ(half >> 24, 128u);
    // Red keeps its full tint but is stored multiplied by the new alpha: 255 * 128 / 255 = 128.
    // Blue has both factors, 128 * 128 / 255, about 64.
    EXPECT_EQ((half >> 16) & 0xff, 128u);
    EXPECT_EQ((half >> 8) & 0xff, 0u);
    EXPECT_NEAR(half & 0xff, 64, 1);
}

}  // namespace
