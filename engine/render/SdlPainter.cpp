/*
 * Turns local rectangles plus a world map into pixel drawing for one of two outputs: whenever
 * canvas_ is set the software canvas draws, otherwise the SDL renderer does. beginFrame() resets
 * the clip stack and the recorded bounds, and it reads the viewport, so the viewport has to be set
 * first. Shapes then pass through the world map and the viewport to become pixel corners. Upright
 * ones are snapped to whole pixels and copied or filled directly, while turned, skewed or swept
 * ones keep exact corners and go out as rotated copies, polygons or triangles.
 */
#include "engine/render/SdlPainter.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;

SDL_Color sdlColor(RgbaColor c) { return {c.r, c.g, c.b, c.a}; }

// The clamp keeps the value within what an int can hold before the cast. Halves go up on both
// sides of zero (2.5 gives 3, -2.5 gives -2), so rounding does not change direction at the
// screen's origin.
int roundToPixel(float v) { return static_cast<int>(std::floor(std::clamp(v, -1.0e7f, 1.0e7f) + 0.5f)); }

// Rounds outward so that partly touched pixels count: x from 10.2 to 20.2 gives start 10 and width
// 11. It reads p[0] unconditionally, so n must be at least 1.
PixelRect boundsOfPoints(const PixelPoint* p, int n) {
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, p[i].x);
        x1 = std::max(x1, p[i].x);
        y0 = std::min(y0, p[i].y);
        y1 = std::max(y1, p[i].y);
    }
    const int ix0 = roundToPixel(x0 - 0.5f), iy0 = roundToPixel(y0 - 0.5f);
    return {ix0, iy0, roundToPixel(x1 + 0.5f) - ix0, roundToPixel(y1 + 0.5f) - iy0};
}

// Texel positions of a region's corners, in the corner order of Corners.
void regionTexels(const TextureRegion& r, float u[4], float v[4]) {
    const float x = static_cast<float>(r.x), y = static_cast<float>(r.y);
    const float w = static_cast<float>(r.w), h = static_cast<float>(r.h);
    if (!r.rotated) {
        // Sheet rows count downwards while local y points up, so the two bottom corners take y +
        // h.
        const float uu[4] = {x, x + w, x + w, x};
        const float vv[4] = {y + h, y + h, y, y};
        std::copy(uu, uu + 4, u);
        std::copy(vv, vv + 4, v);
    } else {
        // Stored a quarter turn clockwise: the upright bottom-left corner sits
        // at the sheet's top-left, the upright top-left at its top-right.
        const float uu[4] = {x, x, x + h, x + h};
        // For x 10, y 20, w 30, h 50 the sheet area is 50 wide and 30 high, and the corners land
        // on (10,20), (10,50), (60,50) and (60,20).
        const float vv[4] = {y, y + w, y + w, y};
        std::copy(uu, uu + 4, u);
        std::copy(vv, vv + 4, v);
    }
}

// The part of the sheet a region covers.
PixelRect sheetRect(const TextureRegion& r) {
    return r.rotated ? PixelRect{r.x, r.y, r.h, r.w} : PixelRect{r.x, r.y, r.w, r.h};
}

// The affine map from pixels to texels that takes corners 0, 1 and 3 of the
// quad to their texels. False when the quad has no area.
bool texelMap(const PixelPoint* p, const float u[4], const float v[4], TexelMap& m) {
    // Solves pixel = p0 + s * e + t * f for s and t, then walks the texel corners by the same s
    // and t. Corner 2 needs no equation of its own, since the quad is always a parallelogram.
    const double ex = p[1].x - p[0].x, ey = p[1].y - p[0].y;
    const double fx = p[3].x - p[0].x, fy = p[3].y - p[0].y;
    const double det = ex * fy - ey * fx;
    // Edges that are parallel or of zero length would mean dividing by zero below; m is left unset
    // then, so callers must not use it after a false.
    if (std::fabs(det) < 1e-9) return false;
    // Local coordinates (s, t) of a pixel, each an affine function of it.
    const double sx = fy / det, sy = -fx / det, s0 = -(p[0].x * fy - p[0].y * fx) / det;
    const double tx = -ey / det, ty = ex / det, t0 = -(ex * p[0].y - ey * p[0].x) / det;
    const double du1 = u[1] - u[0], du3 = u[3] - u[0];
    const double dv1 = v[1] - v[0], dv3 = v[3] - v[0];
    m.ux = static_cast<float>(sx * du1 + tx * du3);
    m.uy = static_cast<float>(sy * du1 + ty * du3);
    m.u0 = static_cast<float>(u[0] + s0 * du1 + t0 * du3);
    m.vx = static_cast<float>(sx * dv1 + tx * dv3);
    m.vy = static_cast<float>(sy * dv1 + ty * dv3);
    m.v0 = static_cast<float>(v[0] + s0 * dv1 + t0 * dv3);
    return true;
}

// Colour and alpha modulation stay on the texture between draws, so each copy has to set them
// again or it would inherit the previous tint.
void applyTint(SDL_Texture* texture, RgbaColor tint) {
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
}

}  // namespace

// Members are built in the order the class declares them, not the order listed here. life_,
// bitmaps_ and rasterizer_ must stay declared ahead of the members that take them as arguments.
SdlPainter::SdlPainter(SDL_Renderer* renderer, FontLibrary& fonts, TextureStore::Resolver pictureResolver)
    : renderer_(renderer),
      bitmaps_(renderer, life_),
      rasterizer_(fonts),
      textCache_(bitmaps_, rasterizer_),
      placeholders_(bitmaps_, rasterizer_),
      pictures_(bitmaps_, std::move(pictureResolver)) {}

// renderer_ stays null here, which makes flush() do nothing, and bitmaps_ is built without a
// renderer.
SdlPainter::SdlPainter(SDL_Surface* target, FontLibrary& fonts, TextureStore::Resolver pictureResolver)
    : canvas_(std::make_unique<SoftwareCanvas>(target)),
      rasterizer_(fonts),
      textCache_(bitmaps_, rasterizer_),
      placeholders_(bitmaps_, rasterizer_),
      pictures_(bitmaps_, std::move(pictureResolver)) {}

void SdlPainter::beginFrame(RgbaColor background) {
    clips_.clear();
    clipEmpty_ = false;
    // Recording is switched off with every new frame, so recordBounds(true) has to come after
    // beginFrame() to have an effect.
    recording_ = false;
    drawn_.clear();
    const Viewport& v = viewport_;
    const PixelRect design{static_cast<int>(std::lround(v.offsetX)), 0,
                           static_cast<int>(std::lround(v.contentPixelWidth())), v.outputHeight};
    if (canvas_) {
        canvas_->clearClip();
        canvas_->set({0, 0, canvas_->width(), canvas_->height()}, {0, 0, 0, 255});
        canvas_->set(design, background);
    } else {
        // The clip of the previous frame still stands on the renderer and would cut the background
        // fill.
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, background.a);
        const SDL_Rect r{design.x, design.y, design.w, design.h};
        SDL_RenderFillRect(renderer_, &r);
        // Blending is the resting state between draws: untextured triangles take the renderer's
        // blend mode, so whoever changes it must put it back.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    // The world's area becomes the bottom of the stack, so every later clip is intersected with it
    // and nothing is drawn into the letterbox.
    clips_.push_back(design);
    applyClip();
}

void SdlPainter::flush() {
    if (renderer_) SDL_RenderFlush(renderer_);
}

void SdlPainter::applyClip() {
    if (clips_.empty()) {
        clipEmpty_ = false;
        if (canvas_) canvas_->clearClip();
        else SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const PixelRect& c = clips_.back();
    clipEmpty_ = c.empty();
    if (canvas_) {
        canvas_->setClip(c);
        return;
    }
    const SDL_Rect r{c.x, c.y, std::max(c.w, 0), std::max(c.h, 0)};
    // For an empty clip the renderer keeps its earlier rectangle. Only clipEmpty_ holds drawing
    // back then, so a new drawing method must test it as the others do.
    if (!clipEmpty_) SDL_RenderSetClipRect(renderer_, &r);
}

PixelRect SdlPainter::clipRect() const {
    if (clips_.empty()) return {0, 0, viewport_.outputWidth, viewport_.outputHeight};
    return clips_.back();
}

void SdlPainter::pushPixelClip(const PixelRect& r) {
    // The top entry already contains the effect of all those below it, so one intersection is
    // enough: x 0 to 100 followed by 50 to 150 leaves 50 to 100.
    clips_.push_back(clips_.empty() ? r : r.intersect(clips_.back()));
    applyClip();
}

void SdlPainter::pushClip(const Affine2D& world, float w, float h) {
    const Corners k = cornersOf(world, w, h);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const auto& p : k.p) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // Edges go to the nearest pixel here, not outward as in boundsOfPoints(): a box from 10.3 to
    // 50.3 clips to 10 to 50. A turned rectangle clips to its surrounding screen box, not to its
    // own outline.
    const int ix0 = roundToPixel(x0), iy0 = roundToPixel(y0);
    pushPixelClip({ix0, iy0, roundToPixel(x1) - ix0, roundToPixel(y1) - iy0});
}

void SdlPainter::popClip() {
    // The last entry is never removed, so one pop too many leaves the world's area clipped instead
    // of opening the whole output.
    if (clips_.size() > 1) clips_.pop_back();
    applyClip();
}

SdlPainter::Corners SdlPainter::cornersOf(const Affine2D& world, float w, float h) const {
    const float lx[4] = {0, w, w, 0};
    const float ly[4] = {0, 0, h, h};
    Corners c;
    for (int i = 0; i < 4; ++i) {
        const auto p = world.apply(lx[i], ly[i]);
        c.p[i] = {viewport_.toPixelX(p.x), viewport_.toPixelY(p.y)};
    }
    return c;
}

// Tests that the local x edge runs level and the local y edge runs straight up or down, within a
// thousandth of a pixel. A quarter turn therefore counts as not upright. On false the outputs are
// left untouched.
bool SdlPainter::uprightRect(const Corners& c, PixelRect& out, bool& flipX, bool& flipY) {
    const float exX = c.p[1].x - c.p[0].x, exY = c.p[1].y - c.p[0].y;
    const float eyX = c.p[3].x - c.p[0].x, eyY = c.p[3].y - c.p[0].y;
    if (std::fabs(exY) > 1e-3f || std::fabs(eyX) > 1e-3f) return false;
    // Edges round to the nearest pixel boundary, so boxes that meet keep
    // meeting; a size within rounding error of whole pixels stays that
    // size wherever the box sits.
    auto span = [](float a, float b, int& start, int& size) {
        // A length of 95.99997 counts as 96 at any position. A true fraction depends on where it
        // sits: 20.5 covers 21 pixels from 10.4 (10 to 31) but 20 from 10.6 (11 to 31).
        const float lo = std::min(a, b), len = std::fabs(b - a);
        start = roundToPixel(lo);
        const int whole = roundToPixel(len);
        size = std::fabs(len - static_cast<float>(whole)) < 1e-3f ? whole : roundToPixel(lo + len) - start;
    };
    span(c.p[0].x, c.p[1].x, out.x, out.w);
    span(c.p[0].y, c.p[3].y, out.y, out.h);
    // The span keeps only the lower edge and an absolute length, so the direction of a negative
    // scale has to be handed back separately.
    flipX = exX < 0;
    // Upright on screen the local y axis points up, which is up the rows.
    flipY = eyY > 0;
    return true;
}

// Makes the same choice between snapped and outward bounds as fillRect(), so a box measured
// beforehand matches what would be recorded for it.
PixelRect SdlPainter::boundsOf(const Affine2D& world, float w, float h) const {
    const Corners c = cornersOf(world, w, h);
    PixelRect r;
    bool fx = false, fy = false;
    if (!uprightRect(c, r, fx, fy)) r = boundsOfPoints(c.p, 4);
    return r.intersect(clipRect());
}

void SdlPainter::noteDrawn(const PixelRect& r) {
    // The clip is applied now because it may be popped before the list is read. Something drawn
    // wholly outside the clip still adds an entry.
    if (recording_) drawn_.push_back(r.intersect(clipRect()));
}

void SdlPainter::noteDrawn(const Corners& c) {
    if (recording_) drawn_.push_back(boundsOfPoints(c.p, 4).intersect(clipRect()));
}

void SdlPainter::fillRect(const Affine2D& world, float w, float h, RgbaColor color) {
    // Negative sizes pass this test on purpose of the arithmetic below: the span takes the smaller
    // edge and the absolute length.
    if (clipEmpty_ || color.a == 0 || w == 0 || h == 0) return;
    const Corners c = cornersOf(world, w, h);
    PixelRect r;
    bool fx = false, fy = false;
    if (uprightRect(c, r, fx, fy)) {
        // Thin boxes can round away: one 0.4 pixels high vanishes at 10.0 but takes a whole pixel
        // at 10.3.
        if (r.empty()) return;
        noteDrawn(r);
        if (canvas_) {
            canvas_->fill(r, color);
            return;
        }
        // An opaque box replaces what is under it: no blending needed.
        SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        const SDL_Rect rect{r.x, r.y, r.w, r.h};
        SDL_RenderFillRect(renderer_, &rect);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    noteDrawn(c);
    if (canvas_) {
        canvas_->fillPolygon(c.p, 4, color);
        return;
    }
    const float zero[4] = {0, 0, 0, 0};
    geometry(nullptr, zero, zero, c, color);
}

// Draws the quad as two triangles with exact corners. Without a bitmap it is a plain coloured
// shape; a bitmap that has no texture draws nothing, so it never shows up as a solid box.
void SdlPainter::geometry(const Bitmap* bitmap, const float u[4], const float v[4], const Corners& c,
                          RgbaColor tint) {
    SDL_Texture* texture = bitmap ? bitmap->texture() : nullptr;
    if (bitmap && !texture) return;
    const float tw = bitmap ? static_cast<float>(std::max(bitmap->width(), 1)) : 1.0f;
    const float th = bitmap ? static_cast<float>(std::max(bitmap->height(), 1)) : 1.0f;
    SDL_Vertex verts[4];
    for (int i = 0; i < 4; ++i) {
        verts[i].position = {c.p[i].x, c.p[i].y};
        verts[i].color = sdlColor(tint);
        // SDL wants texture coordinates as fractions of the texture's size, so texels are divided
        // by it: texel 32 of 128 becomes 0.25.
        verts[i].tex_coord = {u[i] / tw, v[i] / th};
    }
    // The tint travels in the vertex colours here, so the texture's own modulation goes back to
    // plain white.
    if (texture) applyTint(texture, {255, 255, 255, 255});
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, verts, 4, indices, 6);
}

void SdlPainter::drawTexture(const Bitmap* bitmap, TextureRegion region, const Affine2D& world, float w, float h,
                             RgbaColor tint) {
    if (!bitmap || clipEmpty_ || tint.a == 0 || w == 0 || h == 0) return;
    if (region.w <= 0 || region.h <= 0) region = {0, 0, bitmap->width(), bitmap->height(), false};
    const Corners c = cornersOf(world, w, h);
    const float exX = c.p[1].x - c.p[0].x, exY = c.p[1].y - c.p[0].y;
    const float eyX = c.p[3].x - c.p[0].x, eyY = c.p[3].y - c.p[0].y;
    const float lenX = std::hypot(exX, exY), lenY = std::hypot(eyX, eyY);
    // An edge this short has no usable direction for the angle worked out below, and would not be
    // visible anyway.
    if (lenX < 1e-4f || lenY < 1e-4f) return;

    PixelRect dst;
    bool flipX = false, flipY = false;
    // A frame stored turned cannot be copied straight even when its target is upright, so it takes
    // the longer path below.
    if (!region.rotated && uprightRect(c, dst, flipX, flipY)) {
        if (dst.empty()) return;
        noteDrawn(dst);
        const PixelRect src{region.x, region.y, region.w, region.h};
        if (canvas_) {
            canvas_->copy(*bitmap, src, dst, flipX, flipY, tint);
            return;
        }
        SDL_Texture* texture = bitmap->texture();
        if (!texture) return;
        applyTint(texture, tint);
        const SDL_Rect s{src.x, src.y, src.w, src.h}, d{dst.x, dst.y, dst.w, dst.h};
        if (!flipX && !flipY) {
            SDL_RenderCopy(renderer_, texture, &s, &d);
        } else {
            const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
            SDL_RenderCopyEx(renderer_, texture, &s, &d, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        }
        return;
    }

    noteDrawn(c);
    float u[4], v[4];
    regionTexels(region, u, v);
    if (canvas_) {
        TexelMap map;
        // The map covers the whole quad, and the sheet rectangle passed along has its sides
        // swapped for turned frames. A quad without area is skipped.
        if (texelMap(c.p, u, v, map)) canvas_->copyMapped(*bitmap, sheetRect(region), c.p, 4, map, tint);
        return;
    }
    SDL_Texture* texture = bitmap->texture();
    if (!texture) return;
    // While the local axes stay at right angles (no skew), the picture is
    // one rotated, possibly mirrored copy, which every SDL backend draws
    // exactly.
    const float dot = exX * eyX + exY * eyY;
    // The dot product over both lengths is the cosine of the angle between the axes, so this
    // accepts about 0.06 degrees off a right angle.
    if (std::fabs(dot) <= 1e-3f * lenX * lenY) {
        // Upright on screen the local y axis points up, so ex x ey < 0;
        // a positive cross product means the picture is mirrored.
        const bool mirrored = exX * eyY - exY * eyX > 0;
        // Pixel y grows downwards, so atan2 gives the clockwise angle SDL expects. A mirrored
        // picture is measured along the reversed x edge because the horizontal flip accounts for
        // the reversal. A picture turned upside down by a negative height thus becomes a half turn
        // plus a horizontal flip.
        float angle = mirrored ? std::atan2(-exY, -exX) : std::atan2(exY, exX);
        angle *= 180.0f / kPi;
        float dw = lenX, dh = lenY;
        int flip = SDL_FLIP_NONE;
        if (region.rotated) {
            // The sheet holds the picture a quarter turn clockwise: draw the
            // sheet's region as it lies, turned back a quarter.
            std::swap(dw, dh);
            angle -= 90.0f;
            // SDL flips before it turns, and the upright picture's horizontal axis runs down the
            // sheet, so mirroring it means flipping the sheet vertically. With edges of 30 and 50,
            // the region is drawn 50 by 30 and the quarter turn makes it 30 by 50.
            if (mirrored) flip = SDL_FLIP_VERTICAL;
        } else if (mirrored) {
            flip = SDL_FLIP_HORIZONTAL;
        }
        // With no pivot given SDL turns around the target's centre, so the unturned target is
        // placed around the quad's own centre.
        const float cx = c.p[0].x + (exX + eyX) / 2, cy = c.p[0].y + (exY + eyY) / 2;
        const PixelRect s = sheetRect(region);
        const SDL_Rect src{s.x, s.y, s.w, s.h};
        const SDL_FRect dstF{cx - dw / 2, cy - dh / 2, dw, dh};
        applyTint(texture, tint);
        SDL_RenderCopyExF(renderer_, texture, &src, &dstF, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    // Skewed pictures cannot be expressed as a rotated copy and go out as triangles.
    geometry(bitmap, u, v, c, tint);
}

void SdlPainter::drawCached(const CachedTexture& t, const Affine2D& world, float x, float y, RgbaColor tint) {
    if (!t) return;
    // The shift is applied before the world map, so x and y are local units that turn and scale
    // along with the node.
    drawTexture(t.bitmap, {0, 0, t.width, t.height, false}, world * Affine2D::translate(x, y),
                static_cast<float>(t.width), static_cast<float>(t.height), tint);
}

void SdlPainter::drawRadial(const Bitmap* bitmap, TextureRegion region, const Affine2D& world, float w, float h,
                            float percent, RgbaColor tint) {
    // Stricter than the other draws: negative sizes are dropped too, because the edge search below
    // relies on positive half sizes and the texture lookup divides by w and h.
    if (clipEmpty_ || tint.a == 0 || w <= 0 || h <= 0) return;
    percent = std::clamp(percent, 0.0f, 100.0f);
    if (percent <= 0) return;
    // A full turn is just the rectangle, so it goes through the ordinary draws and gets their
    // whole-pixel edges.
    if (percent >= 100) {
        if (bitmap) drawTexture(bitmap, region, world, w, h, tint);
        else fillRect(world, w, h, tint);
        return;
    }
    if (bitmap && (region.w <= 0 || region.h <= 0)) region = {0, 0, bitmap->width(), bitmap->height(), false};
    const float cx = w / 2, cy = h / 2;
    // Where a ray from the centre, `deg` clockwise from straight up, meets
    // the rectangle's edge.
    auto edgeAt = [&](float deg) {
        const float r = deg * kPi / 180.0f;
        const float dx = std::sin(r), dy = std::cos(r);
        // The ray leaves the rectangle at the nearer of the vertical and horizontal sides, hence
        // the smaller t. For 100 by 60, 90 degrees gives t 50 and the point (100, 30).
        float t = 1e30f;
        if (dx != 0) t = std::min(t, (dx > 0 ? cx : -cx) / dx);
        if (dy != 0) t = std::min(t, (dy > 0 ? cy : -cy) / dy);
        return SDL_FPoint{cx + dx * t, cy + dy * t};
    };
    const float sweep = percent * 3.6f;
    // The angle to the top-right corner depends on the shape: 45 degrees for a square, about 59
    // for 100 by 60, which puts the others near 121, 239 and 301.
    const float cornerAngle = std::atan2(cx, cy) * 180.0f / kPi;
    const float cornerDeg[4] = {cornerAngle, 180.0f - cornerAngle, 180.0f + cornerAngle, 360.0f - cornerAngle};
    const SDL_FPoint corner[4] = {{w, h}, {w, 0}, {0, 0}, {0, h}};
    // The outline is the centre, the top middle, each corner already passed, then the end of the
    // sweep. At 50 percent of 100 by 60 the sweep is 180 degrees, so the two right-hand corners
    // join in and five points make three triangles. The corners are listed in clockwise order,
    // which keeps the outline in sweep order.
    std::vector<SDL_FPoint> fan{{cx, cy}, edgeAt(0)};
    for (int i = 0; i < 4; ++i) {
        if (cornerDeg[i] < sweep) fan.push_back(corner[i]);
    }
    fan.push_back(edgeAt(sweep));
    std::vector<PixelPoint> px;
    px.reserve(fan.size());
    for (const auto& p : fan) {
        const auto q = world.apply(p.x, p.y);
        px.push_back({viewport_.toPixelX(q.x), viewport_.toPixelY(q.y)});
    }
    if (recording_) drawn_.push_back(boundsOfPoints(px.data(), static_cast<int>(px.size())).intersect(clipRect()));

    float u[4] = {0, 0, 0, 0}, v[4] = {0, 0, 0, 0};
    if (bitmap) regionTexels(region, u, v);
    if (canvas_) {
        // The texel map comes from the whole rectangle, not from the swept part, so the picture
        // stays in place while percent changes.
        const Corners c = cornersOf(world, w, h);
        TexelMap map;
        if (bitmap && !texelMap(c.p, u, v, map)) return;
        // Triangles around the centre also cover a sweep beyond half a turn, where the outline as
        // a whole is no longer convex.
        for (std::size_t i = 1; i + 1 < px.size(); ++i) {
            const PixelPoint tri[3] = {px[0], px[i], px[i + 1]};
            if (bitmap) canvas_->copyMapped(*bitmap, sheetRect(region), tri, 3, map, tint);
            else canvas_->fillPolygon(tri, 3, tint);
        }
        return;
    }
    SDL_Texture* texture = bitmap ? bitmap->texture() : nullptr;
    if (bitmap && !texture) return;
    const float tw = bitmap ? static_cast<float>(std::max(bitmap->width(), 1)) : 1.0f;
    const float th = bitmap ? static_cast<float>(std::max(bitmap->height(), 1)) : 1.0f;
    // Texture coordinates of any local point, by blending the corners.
    auto uvAt = [&](SDL_FPoint local) {
        const float s = local.x / w, t = local.y / h;
        // Blends along the bottom edge (corners 0 and 1) and the top edge (3 and 2), then between
        // the two by height. Since it reads only the corner texels, turned frames need no special
        // case.
        const float bu = u[0] + (u[1] - u[0]) * s, tu = u[3] + (u[2] - u[3]) * s;
        const float bv = v[0] + (v[1] - v[0]) * s, tv = v[3] + (v[2] - v[3]) * s;
        return SDL_FPoint{(bu + (tu - bu) * t) / tw, (bv + (tv - bv) * t) / th};
    };
    std::vector<SDL_Vertex> verts;
    verts.reserve(fan.size());
    for (std::size_t i = 0; i < fan.size(); ++i) {
        SDL_Vertex vx;
        vx.position = {px[i].x, px[i].y};
        vx.color = sdlColor(tint);
        vx.tex_coord = uvAt(fan[i]);
        verts.push_back(vx);
    }
    std::vector<int> indices;
    // Each triangle joins the centre, vertex 0, to two neighbouring outline points, so n points
    // give n - 2 triangles.
    for (std::size_t i = 1; i + 1 < verts.size(); ++i) {
        indices.push_back(0);
        indices.push_back(static_cast<int>(i));
        indices.push_back(static_cast<int>(i + 1));
    }
    if (texture) applyTint(texture, {255, 255, 255, 255});
    SDL_RenderGeometry(renderer_, texture, verts.data(), static_cast<int>(verts.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

}  // namespace engine
