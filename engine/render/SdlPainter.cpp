#include "engine/render/SdlPainter.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

SDL_Color sdlColor(RgbaColor c) { return {c.r, c.g, c.b, c.a}; }

struct PixelRect {
    float x0, y0, x1, y1;  // min and max pixel coordinates
};

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, FontLibrary& fonts, TextureStore::Resolver pictureResolver)
    : renderer_(renderer),
      rasterizer_(fonts),
      textCache_(renderer, rasterizer_),
      placeholders_(renderer, rasterizer_),
      pictures_(renderer, std::move(pictureResolver)) {}

void SdlPainter::beginFrame(RgbaColor background) {
    clips_.clear();
    clipEmpty_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const Viewport& v = viewport_;
    Clip design{static_cast<int>(std::lround(v.offsetX)), 0, static_cast<int>(std::lround(v.contentPixelWidth())),
                v.outputHeight};
    clips_.push_back(design);
    applyClip();
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, background.a);
    SDL_Rect r{design.x, design.y, design.w, design.h};
    SDL_RenderFillRect(renderer_, &r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlPainter::flush() { SDL_RenderFlush(renderer_); }

void SdlPainter::applyClip() {
    if (clips_.empty()) {
        clipEmpty_ = false;
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Clip& c = clips_.back();
    clipEmpty_ = c.w <= 0 || c.h <= 0;
    SDL_Rect r{c.x, c.y, std::max(c.w, 0), std::max(c.h, 0)};
    if (!clipEmpty_) SDL_RenderSetClipRect(renderer_, &r);
}

void SdlPainter::pushClip(const Affine2D& world, float w, float h) {
    const Affine2D::Point corners[4] = {world.apply(0, 0), world.apply(w, 0), world.apply(w, h),
                                        world.apply(0, h)};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const auto& p : corners) {
        const float px = viewport_.toPixelX(p.x);
        const float py = viewport_.toPixelY(p.y);
        x0 = std::min(x0, px);
        x1 = std::max(x1, px);
        y0 = std::min(y0, py);
        y1 = std::max(y1, py);
    }
    Clip c{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)), 0, 0};
    c.w = static_cast<int>(std::lround(x1)) - c.x;
    c.h = static_cast<int>(std::lround(y1)) - c.y;
    if (!clips_.empty()) {
        const Clip& outer = clips_.back();
        const int nx0 = std::max(c.x, outer.x), ny0 = std::max(c.y, outer.y);
        const int nx1 = std::min(c.x + c.w, outer.x + outer.w);
        const int ny1 = std::min(c.y + c.h, outer.y + outer.h);
        c = {nx0, ny0, nx1 - nx0, ny1 - ny0};
    }
    clips_.push_back(c);
    applyClip();
}

void SdlPainter::popClip() {
    if (clips_.size() > 1) clips_.pop_back();
    applyClip();
}

void SdlPainter::fillRect(const Affine2D& world, float w, float h, RgbaColor color) {
    if (clipEmpty_ || color.a == 0 || w == 0 || h == 0) return;
    if (world.isAxisAligned()) {
        const auto p0 = world.apply(0, 0);
        const auto p1 = world.apply(w, h);
        const float xa = viewport_.toPixelX(p0.x), xb = viewport_.toPixelX(p1.x);
        const float ya = viewport_.toPixelY(p0.y), yb = viewport_.toPixelY(p1.y);
        SDL_FRect r{std::min(xa, xb), std::min(ya, yb), std::fabs(xb - xa), std::fabs(yb - ya)};
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    const float u[4] = {0, 0, 0, 0};
    const float v[4] = {0, 0, 0, 0};
    quad(nullptr, u, v, world, w, h, color);
}

void SdlPainter::quad(SDL_Texture* texture, const float u[4], const float v[4], const Affine2D& world,
                      float w, float h, RgbaColor tint) {
    // Corners in order: bottom-left, bottom-right, top-right, top-left.
    const float lx[4] = {0, w, w, 0};
    const float ly[4] = {0, 0, h, h};
    SDL_Vertex verts[4];
    for (int i = 0; i < 4; ++i) {
        const auto p = world.apply(lx[i], ly[i]);
        verts[i].position = {viewport_.toPixelX(p.x), viewport_.toPixelY(p.y)};
        verts[i].color = sdlColor(tint);
        verts[i].tex_coord = {u[i], v[i]};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, verts, 4, indices, 6);
}

namespace {

// Texture coordinates of a region's corners, in the quad's corner order.
void regionUv(SDL_Texture* texture, TextureRegion& region, float u[4], float v[4]) {
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    if (region.w <= 0 || region.h <= 0) region = {0, 0, tw, th, false};
    const float fw = static_cast<float>(std::max(tw, 1));
    const float fh = static_cast<float>(std::max(th, 1));
    const float left = static_cast<float>(region.x) / fw;
    const float top = static_cast<float>(region.y) / fh;
    if (!region.rotated) {
        const float right = static_cast<float>(region.x + region.w) / fw;
        const float bottom = static_cast<float>(region.y + region.h) / fh;
        const float uu[4] = {left, right, right, left};
        const float vv[4] = {bottom, bottom, top, top};
        std::copy(uu, uu + 4, u);
        std::copy(vv, vv + 4, v);
    } else {
        // Stored a quarter turn clockwise: the upright bottom-left corner sits
        // at the sheet's top-left, the upright top-left at its top-right.
        const float right = static_cast<float>(region.x + region.h) / fw;
        const float bottom = static_cast<float>(region.y + region.w) / fh;
        const float uu[4] = {left, left, right, right};
        const float vv[4] = {top, bottom, bottom, top};
        std::copy(uu, uu + 4, u);
        std::copy(vv, vv + 4, v);
    }
}

}  // namespace

void SdlPainter::drawTexture(SDL_Texture* texture, TextureRegion region, const Affine2D& world, float w,
                             float h, RgbaColor tint) {
    if (!texture || clipEmpty_ || tint.a == 0 || w == 0 || h == 0) return;
    float u[4], v[4];
    regionUv(texture, region, u, v);

    // The local axes in pixels. While they stay at right angles (no skew),
    // the picture is one rotated, possibly mirrored copy: SDL draws that
    // exactly, on every backend.
    const auto o = world.apply(0, 0);
    const auto px = world.apply(w, 0);
    const auto py = world.apply(0, h);
    const float ox = viewport_.toPixelX(o.x), oy = viewport_.toPixelY(o.y);
    const float exX = viewport_.toPixelX(px.x) - ox, exY = viewport_.toPixelY(px.y) - oy;
    const float eyX = viewport_.toPixelX(py.x) - ox, eyY = viewport_.toPixelY(py.y) - oy;
    const float lenX = std::hypot(exX, exY), lenY = std::hypot(eyX, eyY);
    if (lenX < 1e-4f || lenY < 1e-4f) return;
    const float dot = exX * eyX + exY * eyY;
    if (std::fabs(dot) <= 1e-3f * lenX * lenY) {
        // Upright on screen the local y axis points up, so ex x ey < 0;
        // a positive cross product means the picture is mirrored.
        const bool mirrored = exX * eyY - exY * eyX > 0;
        float angle = mirrored ? std::atan2(-exY, -exX) : std::atan2(exY, exX);
        angle *= 180.0f / 3.14159265358979323846f;
        if (std::fabs(angle) < 1e-3f) angle = 0;
        float dw = lenX, dh = lenY;
        int flip = SDL_FLIP_NONE;
        if (region.rotated) {
            // The sheet holds the picture a quarter turn clockwise: draw the
            // sheet's region as it lies, turned back a quarter.
            std::swap(dw, dh);
            angle -= 90.0f;
            if (mirrored) flip = SDL_FLIP_VERTICAL;
        } else if (mirrored) {
            flip = SDL_FLIP_HORIZONTAL;
        }
        const float cx = ox + (exX + eyX) / 2, cy = oy + (exY + eyY) / 2;
        const SDL_Rect src = region.rotated ? SDL_Rect{region.x, region.y, region.h, region.w}
                                            : SDL_Rect{region.x, region.y, region.w, region.h};
        const SDL_FRect dst{cx - dw / 2, cy - dh / 2, dw, dh};
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        if (angle == 0 && flip == SDL_FLIP_NONE) {
            // The plain copy: the software renderer's rotating path costs
            // many times more, for the same pixels.
            SDL_RenderCopyF(renderer_, texture, &src, &dst);
        } else {
            SDL_RenderCopyExF(renderer_, texture, &src, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
        }
        return;
    }
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    quad(texture, u, v, world, w, h, tint);
}

void SdlPainter::drawCached(const CachedTexture& t, const Affine2D& world, float x, float y, RgbaColor tint) {
    if (!t) return;
    drawTexture(t.texture, {0, 0, t.width, t.height, false}, world * Affine2D::translate(x, y),
                static_cast<float>(t.width), static_cast<float>(t.height), tint);
}

void SdlPainter::drawRadial(SDL_Texture* texture, TextureRegion region, const Affine2D& world, float w,
                            float h, float percent, RgbaColor tint) {
    if (clipEmpty_ || tint.a == 0 || w <= 0 || h <= 0) return;
    percent = std::clamp(percent, 0.0f, 100.0f);
    if (percent <= 0) return;
    if (percent >= 100) {
        if (texture) drawTexture(texture, region, world, w, h, tint);
        else fillRect(world, w, h, tint);
        return;
    }
    float u[4] = {0, 0, 0, 0}, v[4] = {0, 0, 0, 0};
    if (texture) regionUv(texture, region, u, v);
    // Texture coordinates of any local point, by blending the corners.
    auto uvAt = [&](float x, float y) {
        const float s = x / w, t = y / h;
        const float bu = u[0] + (u[1] - u[0]) * s, tu = u[3] + (u[2] - u[3]) * s;
        const float bv = v[0] + (v[1] - v[0]) * s, tv = v[3] + (v[2] - v[3]) * s;
        return SDL_FPoint{bu + (tu - bu) * t, bv + (tv - bv) * t};
    };
    const float cx = w / 2, cy = h / 2;
    // Where a ray from the centre, `deg` clockwise from straight up, meets
    // the rectangle's edge.
    auto edgeAt = [&](float deg) {
        const float r = deg * 3.14159265358979323846f / 180.0f;
        const float dx = std::sin(r), dy = std::cos(r);
        float t = 1e30f;
        if (dx != 0) t = std::min(t, (dx > 0 ? cx : -cx) / dx);
        if (dy != 0) t = std::min(t, (dy > 0 ? cy : -cy) / dy);
        return SDL_FPoint{cx + dx * t, cy + dy * t};
    };
    const float sweep = percent * 3.6f;
    std::vector<SDL_FPoint> rim{edgeAt(0)};
    const float cornerDeg[4] = {
        std::atan2(cx, cy) * 180.0f / 3.14159265358979323846f,  // top-right
        180.0f - std::atan2(cx, cy) * 180.0f / 3.14159265358979323846f,
        180.0f + std::atan2(cx, cy) * 180.0f / 3.14159265358979323846f,
        360.0f - std::atan2(cx, cy) * 180.0f / 3.14159265358979323846f};
    const SDL_FPoint corner[4] = {{w, h}, {w, 0}, {0, 0}, {0, h}};
    for (int i = 0; i < 4; ++i) {
        if (cornerDeg[i] < sweep) rim.push_back(corner[i]);
    }
    rim.push_back(edgeAt(sweep));

    std::vector<SDL_Vertex> verts;
    verts.reserve(rim.size() + 1);
    auto vertex = [&](SDL_FPoint local) {
        const auto p = world.apply(local.x, local.y);
        SDL_Vertex vx;
        vx.position = {viewport_.toPixelX(p.x), viewport_.toPixelY(p.y)};
        vx.color = sdlColor(tint);
        vx.tex_coord = uvAt(local.x, local.y);
        return vx;
    };
    verts.push_back(vertex({cx, cy}));
    for (const auto& p : rim) verts.push_back(vertex(p));
    std::vector<int> indices;
    for (std::size_t i = 1; i + 1 < verts.size(); ++i) {
        indices.push_back(0);
        indices.push_back(static_cast<int>(i));
        indices.push_back(static_cast<int>(i + 1));
    }
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(renderer_, texture, verts.data(), static_cast<int>(verts.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

}  // namespace engine
