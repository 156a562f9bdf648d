#pragma once
// The drawing primitives every node kind is drawn with, into one of two
// outputs: a window's SDL renderer (accelerated where the machine has it), or
// our software canvas drawing into a memory surface for screenshots and
// pixel tests. Everything is given in design coordinates with a world map;
// the painter turns that into pixels through the viewport, so the scene never
// knows the window's size.
//
// Both outputs get the same pixel geometry from here. An upright picture or
// box lands on whole pixels: its edges are rounded to the nearest pixel
// boundary, so a picture drawn at its own size is copied one to one (a size
// that comes out as 95.99997 would otherwise be cut to 95 and stretched).
// Turned and skewed pictures keep their exact corners. Opaque boxes are set,
// not blended. Clip rectangles nest by intersection.

#include "engine/render/Affine2D.h"
#include "engine/render/Bitmap.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/PlaceholderArt.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/SoftwareCanvas.h"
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
    // Draws through a window's renderer, which it does not own; fonts
    // resolve through `fonts`.
    SdlPainter(SDL_Renderer* renderer, FontLibrary& fonts,
               TextureStore::Resolver pictureResolver = {});
    // Draws with the software canvas into an ARGB8888 surface, which it does
    // not own.
    SdlPainter(SDL_Surface* target, FontLibrary& fonts, TextureStore::Resolver pictureResolver = {});
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    // The window's renderer; null when drawing into a surface.
    SDL_Renderer* renderer() const { return renderer_; }
    // Makes pictures ready for this painter's output.
    const BitmapFactory& bitmaps() const { return bitmaps_; }
    const Viewport& viewport() const { return viewport_; }
    void setViewport(const Viewport& v) { viewport_ = v; }

    // Clears the whole output to black (the letterbox), then the world's
    // area to `background`, and clips drawing to that area.
    void beginFrame(RgbaColor background = {0, 0, 0, 255});
    // Hands queued drawing to the output (the window, or the surface).
    void flush();

    // The local rectangle (0,0)-(w,h) under `world`, filled.
    void fillRect(const Affine2D& world, float w, float h, RgbaColor color);
    // A bitmap region stretched over the local rectangle (0,0)-(w,h), its
    // colours multiplied by `tint` (alpha is the opacity). A region of zero
    // size means the whole bitmap.
    void drawTexture(const Bitmap* bitmap, TextureRegion region, const Affine2D& world, float w,
                     float h, RgbaColor tint = {});
    // Only the part of the region swept clockwise from 12 o'clock through
    // `percent` of a turn around the rectangle's centre. Without a bitmap,
    // the swept part is filled with `tint`.
    void drawRadial(const Bitmap* bitmap, TextureRegion region, const Affine2D& world, float w,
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
    // The current clip in pixels, and a push of one given in pixels (for
    // drawing later what was clipped then).
    PixelRect clipRect() const;
    void pushPixelClip(const PixelRect& r);

    // The pixels the local rectangle (0,0)-(w,h) under `world` would touch:
    // its bounds, within the current clip.
    PixelRect boundsOf(const Affine2D& world, float w, float h) const;
    // While on, the bounds of everything drawn since beginFrame() are kept,
    // in drawing order (for what must not be covered).
    void recordBounds(bool on) { recording_ = on; }
    const std::vector<PixelRect>& drawnBounds() const { return drawn_; }

    // Alive exactly as long as this painter: textures made for its renderer
    // and kept elsewhere hold it weakly, to know whether they may still be freed.
    std::shared_ptr<void> lifeToken() const { return life_; }

    TextRasterizer& text() { return rasterizer_; }
    TextTextureCache& textCache() { return textCache_; }
    PlaceholderArt& placeholders() { return placeholders_; }
    TextureStore& pictures() { return pictures_; }

private:
    struct Corners {
        PixelPoint p[4];  // bottom-left, bottom-right, top-right, top-left, in pixels
    };
    Corners cornersOf(const Affine2D& world, float w, float h) const;
    // The whole pixels an upright rectangle covers; empty when it is not upright.
    static bool uprightRect(const Corners& c, PixelRect& out, bool& flipX, bool& flipY);
    void applyClip();
    void noteDrawn(const PixelRect& r);
    void noteDrawn(const Corners& c);
    void geometry(const Bitmap* bitmap, const float u[4], const float v[4], const Corners& c, RgbaColor tint);

    std::shared_ptr<void> life_ = std::make_shared<int>(0);  // first made, last gone
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SoftwareCanvas> canvas_;
    BitmapFactory bitmaps_;
    Viewport viewport_;
    TextRasterizer rasterizer_;
    TextTextureCache textCache_;
    PlaceholderArt placeholders_;
    TextureStore pictures_;
    std::vector<PixelRect> clips_;
    bool clipEmpty_ = false;
    bool recording_ = false;
    std::vector<PixelRect> drawn_;
};

}  // namespace engine
