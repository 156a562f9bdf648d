#pragma once
// The drawing primitives every node kind is drawn with, over one SDL renderer
// (a window's, or a software one for screenshots). Everything is given in
// design coordinates with a world map; the painter turns that into pixels
// through the viewport, so the scene never knows the window's size.
//
// Pictures go through SDL's rotated copy whenever the map keeps right angles
// (any rotation, scale and mirroring), and through triangles only when it
// skews; boxes through SDL's fill unless turned. Clip rectangles nest by
// intersection.

#include "engine/render/Affine2D.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/PlaceholderArt.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/TextTextureCache.h"
#include "engine/render/TextStyle.h"
#include "engine/render/TextureStore.h"
#include "engine/render/Viewport.h"

#include <memory>
#include <vector>

namespace engine {

// Part of a texture in its pixels. `rotated` marks an atlas frame stored
// turned a quarter clockwise; w and h are then the frame's upright size.
struct TextureRegion {
    int x = 0, y = 0, w = 0, h = 0;
    bool rotated = false;
};

class SdlPainter {
public:
    // The painter does not own the renderer; fonts resolve through `fonts`.
    SdlPainter(SDL_Renderer* renderer, FontLibrary& fonts,
               TextureStore::Resolver pictureResolver = {});
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    const Viewport& viewport() const { return viewport_; }
    void setViewport(const Viewport& v) { viewport_ = v; }

    // Clears the whole output to black (the letterbox), then the world's
    // area to `background`, and clips drawing to that area.
    void beginFrame(RgbaColor background = {0, 0, 0, 255});
    // Hands queued drawing to the output (the window, or the surface).
    void flush();

    // The local rectangle (0,0)-(w,h) under `world`, filled.
    void fillRect(const Affine2D& world, float w, float h, RgbaColor color);
    // A texture region stretched over the local rectangle (0,0)-(w,h), its
    // colours multiplied by `tint` (alpha is the opacity). A region of zero
    // size means the whole texture.
    void drawTexture(SDL_Texture* texture, TextureRegion region, const Affine2D& world, float w,
                     float h, RgbaColor tint = {});
    // Only the part of the region swept clockwise from 12 o'clock through
    // `percent` of a turn around the rectangle's centre.
    void drawRadial(SDL_Texture* texture, TextureRegion region, const Affine2D& world, float w,
                    float h, float percent, RgbaColor tint = {});
    // A whole cached texture at its own pixel size in design units, its
    // bottom-left corner at local (x, y).
    void drawCached(const CachedTexture& t, const Affine2D& world, float x, float y, RgbaColor tint = {});

    // Clips to the screen-aligned bounds of the local rectangle, within the
    // current clip. Every push needs its pop.
    void pushClip(const Affine2D& world, float w, float h);
    void popClip();
    // False while the current clip is empty: nothing would show.
    bool clipVisible() const { return !clipEmpty_; }

    // Alive exactly as long as this painter: textures made for its renderer
    // and kept elsewhere hold it weakly, to know whether they may still be freed.
    std::shared_ptr<void> lifeToken() const { return life_; }

    TextRasterizer& text() { return rasterizer_; }
    TextTextureCache& textCache() { return textCache_; }
    PlaceholderArt& placeholders() { return placeholders_; }
    TextureStore& pictures() { return pictures_; }

private:
    struct Clip {
        int x, y, w, h;
    };
    void applyClip();
    void quad(SDL_Texture* texture, const float u[4], const float v[4], const Affine2D& world,
              float w, float h, RgbaColor tint);

    SDL_Renderer* renderer_;
    Viewport viewport_;
    TextRasterizer rasterizer_;
    TextTextureCache textCache_;
    PlaceholderArt placeholders_;
    TextureStore pictures_;
    std::vector<Clip> clips_;
    bool clipEmpty_ = false;
    std::shared_ptr<void> life_ = std::make_shared<int>(0);
};

}  // namespace engine
