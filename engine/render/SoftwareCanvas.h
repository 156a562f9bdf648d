#pragma once
// Our own drawing into an ARGB8888 memory surface, for the off-screen
// pictures: the same frame the window's SDL renderer draws, without SDL's
// software blitters (which blend opaque fills, turn pictures through a
// temporary surface and take a slow generic path for tinted copies).
//
// Coverage follows the GPU's rule, so both outputs agree: a pixel is drawn
// when its centre lies inside the shape (left and top edges inclusive, right
// and bottom exclusive), and a picture is sampled at the nearest texel to
// each pixel centre. Everything is clipped to the current clip rectangle.

#include "engine/render/Bitmap.h"
#include "engine/render/TextStyle.h"

#include <cstdint>
#include <vector>

namespace engine {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    PixelRect intersect(const PixelRect& o) const;
};

// A point in pixels (y down).
struct PixelPoint {
    float x = 0, y = 0;
};

// From a pixel position to a texel position: u = ux*x + uy*y + u0, likewise v.
struct TexelMap {
    float ux = 0, uy = 0, u0 = 0;
    float vx = 0, vy = 0, v0 = 0;
};

class SoftwareCanvas {
public:
    // Draws into `surface` (ARGB8888, locked as needed by the caller's SDL),
    // which must outlive the canvas.
    explicit SoftwareCanvas(SDL_Surface* surface);

    int width() const { return width_; }
    int height() const { return height_; }

    // Nothing outside `r` (cut to the surface) is touched.
    void setClip(const PixelRect& r);
    void clearClip() { clip_ = {0, 0, width_, height_}; }

    // Sets pixels without blending.
    void set(const PixelRect& r, RgbaColor color);
    // Blends a colour over a rectangle (an opaque colour is set).
    void fill(const PixelRect& r, RgbaColor color);
    // Blends a colour over a convex polygon.
    void fillPolygon(const PixelPoint* points, int count, RgbaColor color);
    // Lays `source` (a rectangle of the bitmap) over `dst`, stretched to it
    // when the sizes differ and mirrored as asked, tinted.
    void copy(const Bitmap& bitmap, const PixelRect& source, const PixelRect& dst, bool flipX, bool flipY,
              RgbaColor tint);
    // Lays the bitmap over a convex polygon, each pixel taking the texel
    // `map` gives for its centre, kept inside `source`.
    void copyMapped(const Bitmap& bitmap, const PixelRect& source, const PixelPoint* points, int count,
                    const TexelMap& map, RgbaColor tint);

private:
    std::uint32_t* row(int y) { return pixels_ + static_cast<std::ptrdiff_t>(y) * pitch_; }
    // Calls span(y, x0, x1) for each row of the polygon's pixels inside the clip.
    template <typename Span>
    void scan(const PixelPoint* points, int count, Span&& span);

    std::uint32_t* pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int pitch_ = 0;  // in pixels
    PixelRect clip_;
    std::vector<std::uint32_t> samples_;  // one row of sampled texels
    std::vector<int> columns_;            // texel column of each pixel of a stretched copy
};

}  // namespace engine
