#pragma once
// A picture made ready for one painter's output: a texture of a window's SDL
// renderer, or premultiplied pixels for the software canvas that draws the
// off-screen pictures. Whoever draws asks the painter's BitmapFactory for
// one, so text, placeholders and pictures from disk reach both outputs the
// same way.
//
// A texture dies with its renderer: a bitmap that outlives the renderer's
// painter (one parked in the texture cache) lets go of it without freeing it
// twice.

#include "engine/render/SdlHandles.h"

#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Renderer;

namespace engine {

class Bitmap {
public:
    ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // The window's texture; null for the software canvas.
    SDL_Texture* texture() const { return texture_.get(); }
    // Premultiplied 0xAARRGGBB, width() per row; null for a window's bitmap.
    const std::uint32_t* pixels() const { return pixels_.empty() ? nullptr : pixels_.data(); }

private:
    friend class BitmapFactory;
    Bitmap() = default;

    int width_ = 0;
    int height_ = 0;
    TexturePtr texture_;
    std::weak_ptr<void> rendererLife_;
    std::vector<std::uint32_t> pixels_;
};

using BitmapPtr = std::unique_ptr<Bitmap>;

class BitmapFactory {
public:
    // Bitmaps become textures of `renderer`, alive while `rendererLife` is.
    BitmapFactory(SDL_Renderer* renderer, std::weak_ptr<void> rendererLife);
    // Bitmaps become premultiplied pixels.
    BitmapFactory() = default;

    // Null (logged by SDL's error) when the surface cannot be converted.
    BitmapPtr make(SDL_Surface* surface) const;
    bool software() const { return renderer_ == nullptr; }

private:
    SDL_Renderer* renderer_ = nullptr;
    std::weak_ptr<void> rendererLife_;
};

}  // namespace engine
