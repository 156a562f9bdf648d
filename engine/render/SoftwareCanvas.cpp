/*
 * Draws rectangles, convex polygons and bitmaps straight into the 32-bit pixels of a surface. Each
 * drawing call first cuts its shape to clip_, then hands whole rows to the span functions in
 * pixels. fillPolygon and copyMapped share scan, which turns a polygon into row spans, while copy
 * handles upright rectangles with integer arithmetic. samples_ and columns_ are scratch buffers
 * kept between calls to save allocations, so one canvas must not draw from two threads at once.
 */
#include "engine/render/SoftwareCanvas.h"

#include "engine/render/PixelSpans.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Far outside any surface, yet safe to turn into an int.
constexpr float kFar = 1.0e7f;

// The clamp comes first because converting a float outside the range of int is undefined
// behaviour.
int ceilToInt(float v) { return static_cast<int>(std::ceil(std::clamp(v, -kFar, kFar))); }

}  // namespace

// Rectangles that do not meet give a width or height of 0, never a negative one, so empty() holds
// and row loops do not run.
PixelRect PixelRect::intersect(const PixelRect& o) const {
    const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SoftwareCanvas::SoftwareCanvas(SDL_Surface* surface) {
    // On a null surface or another pixel format the canvas keeps its zero size and empty clip,
    // which turns later drawing calls into no-ops.
    if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    pixels_ = static_cast<std::uint32_t*>(surface->pixels);
    width_ = surface->w;
    height_ = surface->h;
    // SDL's pitch is in bytes and may include padding, so rows must be stepped by pitch_ and not
    // by width_.
    pitch_ = surface->pitch / 4;
    clearClip();
}

// The new clip replaces the old one rather than narrowing it; a caller that nests clips must
// intersect them itself.
void SoftwareCanvas::setClip(const PixelRect& r) { clip_ = r.intersect({0, 0, width_, height_}); }

void SoftwareCanvas::set(const PixelRect& r, RgbaColor color) {
    const PixelRect d = r.intersect(clip_);
    if (d.empty()) return;
    // The colour is packed as it is, without premultiplying, and alpha 0 is not skipped as it is
    // in fill, so this can also clear an area.
    const std::uint32_t c = static_cast<std::uint32_t>(color.a) << 24 | static_cast<std::uint32_t>(color.r) << 16 |
                            static_cast<std::uint32_t>(color.g) << 8 | color.b;
    for (int y = d.y; y < d.y + d.h; ++y) pixels::fill(row(y) + d.x, d.w, c);
}

void SoftwareCanvas::fill(const PixelRect& r, RgbaColor color) {
    if (color.a == 0) return;
    const PixelRect d = r.intersect(clip_);
    if (d.empty()) return;
    const std::uint32_t c = pixels::premultiplied(color);
    for (int y = d.y; y < d.y + d.h; ++y) pixels::blendSolid(row(y) + d.x, d.w, c);
}

template <typename Span>
void SoftwareCanvas::scan(const PixelPoint* p, int count, Span&& span) {
    if (!pixels_ || count < 3 || clip_.empty()) return;
    float minY = p[0].y, maxY = p[0].y;
    for (int i = 1; i < count; ++i) {
        minY = std::min(minY, p[i].y);
        maxY = std::max(maxY, p[i].y);
    }
    // The first row whose centre is at or below minY: 2.5 gives row 2, whose centre is exactly
    // 2.5, and 2.6 gives row 3. The same rounding of maxY gives the row after the last one.
    const int y0 = std::max(clip_.y, ceilToInt(minY - 0.5f));
    const int y1 = std::min(clip_.y + clip_.h, ceilToInt(maxY - 0.5f));
    for (int y = y0; y < y1; ++y) {
        const float yc = static_cast<float>(y) + 0.5f;
        // Starting with xa above xb marks a row that no edge crosses; it is skipped below.
        float xa = kFar, xb = -kFar;
        for (int i = 0; i < count; ++i) {
            PixelPoint a = p[i], b = p[(i + 1) % count];
            // The same edge gives the same crossing in both shapes that share
            // it, so neighbouring triangles neither overlap nor leave a gap.
            if (a.y > b.y) std::swap(a, b);
            // The half-open test counts a vertex shared by two edges once, and it drops horizontal
            // edges, so the division below never has a zero divisor.
            if (!(yc >= a.y && yc < b.y)) continue;
            const float x = a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y);
            // Just the leftmost and rightmost crossings are kept, which is why the polygon must be
            // convex; a notch would be filled.
            xa = std::min(xa, x);
            xb = std::max(xb, x);
        }
        if (xa > xb) continue;
        const int x0 = std::max(clip_.x, ceilToInt(xa - 0.5f));
        const int x1 = std::min(clip_.x + clip_.w, ceilToInt(xb - 0.5f));
        if (x0 < x1) span(y, x0, x1);
    }
}

void SoftwareCanvas::fillPolygon(const PixelPoint* points, int count, RgbaColor color) {
    if (color.a == 0) return;
    const std::uint32_t c = pixels::premultiplied(color);
    scan(points, count, [&](int y, int x0, int x1) { pixels::blendSolid(row(y) + x0, x1 - x0, c); });
}

void SoftwareCanvas::copy(const Bitmap& bitmap, const PixelRect& source, const PixelRect& dst, bool flipX,
                          bool flipY, RgbaColor tint) {
    const std::uint32_t* texels = bitmap.pixels();
    const PixelRect src = source.intersect({0, 0, bitmap.width(), bitmap.height()});
    const PixelRect d = dst.intersect(clip_);
    if (!pixels_ || !texels || tint.a == 0 || src.empty() || d.empty() || dst.empty()) return;
    const pixels::Tint t = pixels::Tint::of(tint);
    const std::ptrdiff_t stride = bitmap.width();
    // Texel of the pixel centre, in the GPU's nearest sampling.
    auto texel = [](int offset, int srcSize, int dstSize, bool flip) {
        // Works in half pixels to hit the centre: shrinking 4 texels to 2 pixels gives (1*4)/4 = 1
        // and (3*4)/4 = 3, and flipped 2 and 0. The 64-bit product keeps large sizes from
        // overflowing.
        const auto k = static_cast<int>((2 * static_cast<std::int64_t>(offset) + 1) * srcSize /
                                        (2 * static_cast<std::int64_t>(dstSize)));
        return flip ? srcSize - 1 - k : k;
    };
    // With equal widths the formula gives k = offset, so a row can be blended directly from the
    // bitmap. The heights may still differ, as the row is chosen separately.
    const bool oneToOne = src.w == dst.w && !flipX;
    if (!oneToOne) {
        columns_.resize(static_cast<std::size_t>(d.w));
        // Offsets count from dst.x and not from the clipped d.x, so clipping hides part of the
        // picture without shifting or rescaling it.
        for (int i = 0; i < d.w; ++i) columns_[static_cast<std::size_t>(i)] = src.x + texel(d.x + i - dst.x, src.w, dst.w, flipX);
        samples_.resize(static_cast<std::size_t>(d.w));
    }
    for (int y = d.y; y < d.y + d.h; ++y) {
        const int sy = src.y + texel(y - dst.y, src.h, dst.h, flipY);
        const std::uint32_t* line = texels + sy * stride;
        if (oneToOne) {
            pixels::blendTinted(row(y) + d.x, line + src.x + (d.x - dst.x), d.w, t);
            continue;
        }
        for (int i = 0; i < d.w; ++i) samples_[static_cast<std::size_t>(i)] = line[columns_[static_cast<std::size_t>(i)]];
        pixels::blendTinted(row(y) + d.x, samples_.data(), d.w, t);
    }
}

void SoftwareCanvas::copyMapped(const Bitmap& bitmap, const PixelRect& source, const PixelPoint* points, int count,
                                const TexelMap& map, RgbaColor tint) {
    const std::uint32_t* texels = bitmap.pixels();
    const PixelRect src = source.intersect({0, 0, bitmap.width(), bitmap.height()});
    if (!texels || tint.a == 0 || src.empty()) return;
    const pixels::Tint t = pixels::Tint::of(tint);
    const std::ptrdiff_t stride = bitmap.width();
    // The upper bound stops half a texel short, so truncation ends on the last column: a source at
    // x = 10 with w = 4 clamps to 10..13.5 and reads columns 10 to 13.
    const float uLo = static_cast<float>(src.x), uHi = static_cast<float>(src.x + src.w) - 0.5f;
    const float vLo = static_cast<float>(src.y), vHi = static_cast<float>(src.y + src.h) - 0.5f;
    scan(points, count, [&](int y, int x0, int x1) {
        const int n = x1 - x0;
        if (samples_.size() < static_cast<std::size_t>(n)) samples_.resize(static_cast<std::size_t>(n));
        const float yc = static_cast<float>(y) + 0.5f;
        const float xc = static_cast<float>(x0) + 0.5f;
        // The map is evaluated in full once per row. Along the row, ux and vx are multiplied by
        // the index rather than added up, so rounding errors do not accumulate.
        const float u = map.ux * xc + map.uy * yc + map.u0;
        const float v = map.vx * xc + map.vy * yc + map.v0;
        for (int i = 0; i < n; ++i) {
            const float fi = static_cast<float>(i);
            // Texel positions are non-negative here, so truncation floors.
            const auto tu = static_cast<std::ptrdiff_t>(std::clamp(u + map.ux * fi, uLo, uHi));
            const auto tv = static_cast<std::ptrdiff_t>(std::clamp(v + map.vx * fi, vLo, vHi));
            samples_[static_cast<std::size_t>(i)] = texels[tv * stride + tu];
        }
        pixels::blendTinted(row(y) + x0, samples_.data(), n, t);
    });
}

}  // namespace engine
