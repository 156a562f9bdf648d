/*
 * Paints coloured boxes and name labels that stand in for pictures, and caches them as bitmaps.
 * get() and label() both go through find(), which on a miss calls paint() or paintLabel() and
 * hands the surface to the BitmapFactory. The box colour comes from a hash of the picture's short
 * name, so a name keeps its colour at every size and in every kind. Surfaces are handled here as
 * R, G, B, A bytes with straight alpha.
 */
#include "engine/render/PlaceholderArt.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

struct Rgbf {
    float r, g, b;
};

// Takes the hue in degrees. Hue 120 with s 0.32 and v 0.62 gives c 0.1984, hp 2 and x 0, so green
// gets c; adding m 0.4216 to each channel yields about (0.42, 0.62, 0.42).
Rgbf hsv(float h, float s, float v) {
    const float c = v * s;
    const float hp = std::fmod(h / 60.0f, 6.0f);
    const float x = c * (1 - std::fabs(std::fmod(hp, 2.0f) - 1));
    Rgbf o{0, 0, 0};
    if (hp < 1) o = {c, x, 0};
    else if (hp < 2) o = {x, c, 0};
    else if (hp < 3) o = {0, c, x};
    else if (hp < 4) o = {0, x, c};
    else if (hp < 5) o = {x, 0, c};
    else o = {c, 0, x};
    const float m = v - c;
    return {o.r + m, o.g + m, o.b + m};
}

std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Factors above 1 brighten, and the clamp stops the byte from wrapping: 220 * 1.25 = 275 becomes
// 255. Alpha is left alone.
RgbaColor shade(RgbaColor c, float f) {
    auto s = [f](std::uint8_t v) { return static_cast<std::uint8_t>(std::clamp(v * f, 0.0f, 255.0f)); };
    return {s(c.r), s(c.g), s(c.b), c.a};
}

// The bytes are promoted to int, so y - x may be negative: from 200 to 100 at t 0.25 gives 175.
// Keep t within 0 to 1, as the result is not clamped.
RgbaColor mix(RgbaColor a, RgbaColor b, float t) {
    auto m = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(std::lround(x + (y - x) * t));
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// Takes the weighted brightness and moves it halfway to 150, which also flattens contrast: black
// becomes 75.
RgbaColor grey(RgbaColor c) {
    const auto l = static_cast<std::uint8_t>(0.3f * c.r + 0.59f * c.g + 0.11f * c.b);
    return mix({l, l, l, c.a}, {150, 150, 150, c.a}, 0.5f);
}

// Fills a rounded box with a vertical gradient and a border, antialiased at
// the corners by the covered fraction of each edge pixel.
void paintBox(SDL_Surface* s, RgbaColor top, RgbaColor bottom, RgbaColor border, float radius,
              float borderWidth) {
    const int w = s->w;
    const int h = s->h;
    // Capped at half the shorter side so that opposite corner arcs cannot overlap.
    radius = std::min(radius, std::min(w, h) / 2.0f);
    auto* px = static_cast<std::uint8_t*>(s->pixels);
    for (int y = 0; y < h; ++y) {
        // A box one pixel high would otherwise divide by zero.
        const float t = h > 1 ? static_cast<float>(y) / static_cast<float>(h - 1) : 0.0f;
        const RgbaColor fill = mix(top, bottom, t);
        std::uint8_t* row = px + static_cast<std::ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < w; ++x) {
            // Distance from the box's rounded outline, inside positive.
            const float fx = static_cast<float>(x) + 0.5f;
            const float fy = static_cast<float>(y) + 0.5f;
            // dx is positive only in the columns within radius of the left or right side, and dy
            // likewise for rows; both are positive only in a corner square.
            const float dx = std::max(radius - fx, fx - (static_cast<float>(w) - radius));
            const float dy = std::max(radius - fy, fy - (static_cast<float>(h) - radius));
            float inside;
            if (radius > 0 && dx > 0 && dy > 0) {
                // Measured from the arc's centre: with radius 12, pixel (0, 0) has dx and dy 11.5,
                // so inside is about -4.3 and the pixel ends up fully transparent.
                inside = radius - std::hypot(dx, dy);
            } else {
                inside = std::min(std::min(fx, static_cast<float>(w) - fx),
                                  std::min(fy, static_cast<float>(h) - fy));
            }
            const float coverage = std::clamp(inside + 0.5f, 0.0f, 1.0f);
            // With a border width of 2, pixel centres 0.5 and 1.5 from the edge take the full
            // border colour and the one at 2.5 takes none.
            const float edge = std::clamp(borderWidth - inside + 0.5f, 0.0f, 1.0f);
            RgbaColor c = mix(fill, border, edge);
            // Only alpha is scaled by the coverage; the colour stays straight.
            c.a = static_cast<std::uint8_t>(c.a * coverage);
            std::uint8_t* p = row + x * 4;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
}

}  // namespace

PlaceholderArt::PlaceholderArt(const BitmapFactory& bitmaps, TextRasterizer& rasterizer)
    : bitmaps_(bitmaps), rasterizer_(rasterizer) {}

// Folders go first, then a leading '#', then the last extension: "ui/#title.png" gives "title". A
// name whose only dot comes first, such as ".png", is kept whole.
std::string PlaceholderArt::shortName(std::string_view picture) {
    const auto slash = picture.find_last_of("/\\");
    if (slash != std::string_view::npos) picture.remove_prefix(slash + 1);
    if (!picture.empty() && picture.front() == '#') picture.remove_prefix(1);
    const auto dot = picture.find_last_of('.');
    if (dot != std::string_view::npos && dot > 0) picture = picture.substr(0, dot);
    return std::string(picture);
}

RgbaColor PlaceholderArt::colorFor(std::string_view name) {
    std::uint32_t h = 2166136261u;  // FNV-1a: stable across runs and machines
    for (char c : name) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    // Only the hue varies with the name; saturation, brightness and alpha are fixed, so all
    // placeholders look equally muted.
    const float hue = static_cast<float>(h % 360u);
    const Rgbf c = hsv(hue, 0.32f, 0.62f);
    return {byte(c.r), byte(c.g), byte(c.b), 235};
}

SurfacePtr PlaceholderArt::paint(const std::string& picture, int width, int height,
                                 PlaceholderKind kind, bool labelled) {
    width = std::clamp(width, 1, kMaxSide);
    height = std::clamp(height, 1, kMaxSide);
    SurfacePtr surface = makeRgbaSurface(width, height);
    if (!surface) return nullptr;
    const std::string name = shortName(picture);
    const RgbaColor base = colorFor(name);
    const float small = static_cast<float>(std::min(width, height));
    switch (kind) {
    case PlaceholderKind::ButtonNormal:
        paintBox(surface.get(), shade(base, 1.25f), shade(base, 0.85f), shade(base, 0.5f),
                 std::min(12.0f, small / 3.0f), 2.0f);
        break;
    case PlaceholderKind::ButtonPressed:
        // The gradient runs from dark to light, the reverse of the normal button, and the border
        // is thicker.
        paintBox(surface.get(), shade(base, 0.7f), shade(base, 0.95f), shade(base, 0.4f),
                 std::min(12.0f, small / 3.0f), 3.0f);
        break;
    case PlaceholderKind::ButtonDisabled:
        paintBox(surface.get(), grey(shade(base, 1.1f)), grey(shade(base, 0.9f)), grey(shade(base, 0.6f)),
                 std::min(12.0f, small / 3.0f), 2.0f);
        break;
    case PlaceholderKind::Bar:
        // A radius of half the shorter side makes the ends fully round.
        paintBox(surface.get(), shade(base, 1.15f), shade(base, 0.9f), shade(base, 0.6f),
                 small / 2.0f, 1.0f);
        break;
    case PlaceholderKind::Panel:
    case PlaceholderKind::Picture:
        // Square: a stand-in for a backdrop fills every pixel the backdrop
        // would, corners included.
        paintBox(surface.get(), base, shade(base, 0.92f), shade(base, 0.7f), 0.0f, 1.0f);
        break;
    }

    if (labelled) {
        int x = 0, y = 0;
        if (SurfacePtr text = paintLabel(picture, width, height, kind, x, y)) {
            SDL_SetSurfaceBlendMode(text.get(), SDL_BLENDMODE_BLEND);
            SDL_Rect dst{x, y, text->w, text->h};
            SDL_BlitSurface(text.get(), nullptr, surface.get(), &dst);
        }
    }
    return surface;
}

SurfacePtr PlaceholderArt::paintLabel(const std::string& picture, int width, int height, PlaceholderKind kind,
                                      int& x, int& y) {
    width = std::clamp(width, 1, kMaxSide);
    height = std::clamp(height, 1, kMaxSide);
    const std::string name = shortName(picture);
    if (width < 12 || height < 8 || name.empty()) return nullptr;
    // The largest size up to 16 at which the name fits; long names on
    // narrow boxes are cut by the box edge rather than shrunk to dust.
    TextStyle style;
    style.color = {255, 255, 255, 230};
    style.align = TextAlign::Center;
    // A height of 30 starts at 13. The loop stops at 7 without measuring, so at that size the name
    // may still be wider than the box.
    int size = std::clamp(static_cast<int>(static_cast<float>(height) * 0.45f), 7, 16);
    for (; size > 7; --size) {
        style.size = size;
        if (rasterizer_.measure(name, style).width <= width - 4) break;
    }
    style.size = size;
    SurfacePtr text = rasterizer_.render(name, style);
    if (!text) return nullptr;
    // A soft dark shadow, one pixel down and right, keeps the light name
    // legible on any hue; the box's edge cuts what does not fit.
    const int w = std::min(text->w + 1, width), h = std::min(text->h + 1, height);
    // The label is one pixel larger than the text each way, to hold the shadow, but no larger than
    // the box.
    SurfacePtr label = makeRgbaSurface(w, h);
    if (!label) return nullptr;
    const int left = (width - text->w) / 2;
    // The name on a pressed button sits one pixel lower.
    const int top = (height - text->h) / 2 + (kind == PlaceholderKind::ButtonPressed ? 1 : 0);
    // Text wider than the box has a negative left. For a box of 50 and text of 70, left is -10 and
    // x is 0; the difference carries into the copying below, which drops the text's first ten
    // columns.
    x = std::max(0, left);
    y = std::max(0, top);
    TextStyle shadow = style;
    shadow.color = {0, 0, 0, 110};
    // If the shadow cannot be rendered, the label is still made with the plain name.
    if (SurfacePtr s = rasterizer_.render(name, shadow)) {
        // Copied, not blended, into the empty label: blending into
        // transparency would darken the colours.
        SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_NONE);
        SDL_Rect dst{left - x + 1, top - y + 1, s->w, s->h};
        SDL_BlitSurface(s.get(), nullptr, label.get(), &dst);
    }
    // The name over its shadow, in straight alpha (SDL's blend would darken
    // the name where the shadow is faint).
    const int ox = left - x, oy = top - y;
    for (int ty = 0; ty < text->h; ++ty) {
        const int ly = ty + oy;
        if (ly < 0 || ly >= h) continue;
        const auto* src = static_cast<const std::uint8_t*>(text->pixels) + static_cast<std::ptrdiff_t>(ty) * text->pitch;
        auto* dst = static_cast<std::uint8_t*>(label->pixels) + static_cast<std::ptrdiff_t>(ly) * label->pitch;
        for (int tx = 0; tx < text->w; ++tx) {
            const int lx = tx + ox;
            if (lx < 0 || lx >= w) continue;
            const std::uint8_t* sp = src + tx * 4;
            std::uint8_t* dp = dst + lx * 4;
            const float sa = sp[3] / 255.0f, da = dp[3] / 255.0f;
            // The usual "over" for straight alpha: a white name at 0.5 on a black shadow at 0.4
            // gives alpha 0.7 and colour 0.5 / 0.7, or 182.
            const float oa = sa + da * (1 - sa);
            // Where both are transparent the division by oa below would be by zero; the pixel
            // stays as it is.
            if (oa <= 0) continue;
            for (int c = 0; c < 3; ++c) dp[c] = byte((sp[c] * sa + dp[c] * da * (1 - sa)) / 255.0f / oa);
            dp[3] = byte(oa);
        }
    }
    return label;
}

const PlaceholderArt::Entry* PlaceholderArt::find(const std::string& picture, int width, int height,
                                                  PlaceholderKind kind, bool label) {
    width = std::clamp(width, 1, kMaxSide);
    height = std::clamp(height, 1, kMaxSide);
    // Keyed by the short name and clamped size, which are all the painting depends on, so equally
    // named pictures from different folders share an entry.
    Key key{shortName(picture), width, height, static_cast<int>(kind), label};
    auto it = cache_.find(key);
    if (it != cache_.end()) return &it->second;
    // Boxes of ever new sizes (a size animated by code) must not pile up.
    if (cache_.size() >= kMaxEntries) cache_.clear();
    Entry entry;
    SurfacePtr surface =
        label ? paintLabel(picture, width, height, kind, entry.x, entry.y) : paint(picture, width, height, kind, false);
    // On failure the entry is stored with a null bitmap, so the painting is not tried again while
    // the entry stays cached.
    if (surface) {
        entry.bitmap = bitmaps_.make(surface.get());
        // Taken from the surface and not the request, because a label is usually smaller than its
        // box.
        entry.width = surface->w;
        entry.height = surface->h;
    }
    // A box too small for a label is remembered as such.
    return &cache_.emplace(std::move(key), std::move(entry)).first->second;
}

// The cache keeps ownership of the bitmap. A later miss on a full cache clears every entry, so use
// the result before asking for another placeholder.
CachedTexture PlaceholderArt::get(const std::string& picture, int width, int height, PlaceholderKind kind) {
    const Entry* e = find(picture, width, height, kind, false);
    if (!e->bitmap) return {};
    return {e->bitmap.get(), e->width, e->height};
}

// The label comes with its offset from the box's top-left corner, and the same limit on its
// lifetime as in get(). An empty result means there is no label to draw.
PlaceholderArt::Label PlaceholderArt::label(const std::string& picture, int width, int height, PlaceholderKind kind) {
    const Entry* e = find(picture, width, height, kind, true);
    if (!e->bitmap) return {};
    return {{e->bitmap.get(), e->width, e->height}, e->x, e->y};
}

}  // namespace engine
