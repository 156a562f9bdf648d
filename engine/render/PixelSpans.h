#pragma once
// The inner loops of the software canvas: rows of premultiplied ARGB8888
// pixels (0xAARRGGBB in a 32-bit word) laid over a row of the target with
// "source over", the blend SDL calls SDL_BLENDMODE_BLEND. SSE2 does four
// pixels a step where the compiler targets it; elsewhere a scalar loop gives
// the same results bit for bit.
//
// A tint is what SDL calls the colour and alpha mod of a texture: the
// picture's straight colour times (r, g, b) / 255, its alpha times a / 255.

#include "engine/render/TextStyle.h"

#include <cstdint>

namespace engine::pixels {

// A straight colour as a premultiplied pixel.
std::uint32_t premultiplied(RgbaColor c);

// x * y / 255, rounded to nearest, for bytes.
inline std::uint32_t mulDiv255(std::uint32_t x, std::uint32_t y) {
    const std::uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// The premultiplied factors a tint multiplies each channel of a
// premultiplied pixel by (out of 255).
struct Tint {
    std::uint16_t r = 255, g = 255, b = 255, a = 255;
    static Tint of(RgbaColor c);
    bool identity() const { return r == 255 && g == 255 && b == 255 && a == 255; }
};

// dst[i] = src[i] over dst[i].
void blend(std::uint32_t* dst, const std::uint32_t* src, int n);
// dst[i] = (src[i] tinted) over dst[i].
void blendTinted(std::uint32_t* dst, const std::uint32_t* src, int n, Tint tint);
// dst[i] = color over dst[i]; `color` premultiplied.
void blendSolid(std::uint32_t* dst, int n, std::uint32_t color);
// dst[i] = color.
void fill(std::uint32_t* dst, int n, std::uint32_t color);

// One pixel, for the odd ends and for checking the loops.
inline std::uint32_t over(std::uint32_t src, std::uint32_t dst) {
    const std::uint32_t inv = 255 - (src >> 24);
    if (inv == 0) return src;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t s = (src >> shift) & 0xff;
        const std::uint32_t d = (dst >> shift) & 0xff;
        out |= (s + mulDiv255(d, inv)) << shift;
    }
    return out;
}

inline std::uint32_t tinted(std::uint32_t src, Tint t) {
    return mulDiv255(src & 0xff, t.b) | mulDiv255((src >> 8) & 0xff, t.g) << 8 |
           mulDiv255((src >> 16) & 0xff, t.r) << 16 | mulDiv255(src >> 24, t.a) << 24;
}

}  // namespace engine::pixels
