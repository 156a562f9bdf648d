/*
 * Turns SDL surfaces into bitmaps of one of two kinds: a texture when the factory has a renderer,
 * otherwise a buffer of premultiplied ARGB pixels. Which one is filled depends only on renderer_,
 * and failures return null.
 */
#include "engine/render/Bitmap.h"

#include "engine/render/PixelSpans.h"

#include <SDL.h>

#include <cstring>

namespace engine {

// release() gives up the pointer without destroying the texture. It must happen in this body,
// because texture_ is destroyed right after it and would otherwise free the texture a second time.
Bitmap::~Bitmap() {
    // The renderer already freed its textures when it went.
    if (texture_ && rendererLife_.expired()) (void)texture_.release();
}

BitmapFactory::BitmapFactory(SDL_Renderer* renderer, std::weak_ptr<void> rendererLife)
    : renderer_(renderer), rendererLife_(std::move(rendererLife)) {}

BitmapPtr BitmapFactory::make(SDL_Surface* surface) const {
    if (!surface || surface->w <= 0 || surface->h <= 0) return nullptr;
    BitmapPtr bitmap(new Bitmap());
    bitmap->width_ = surface->w;
    bitmap->height_ = surface->h;
    if (renderer_) {
        bitmap->texture_.reset(SDL_CreateTextureFromSurface(renderer_, surface));
        if (!bitmap->texture_) return nullptr;
        SDL_SetTextureBlendMode(bitmap->texture_.get(), SDL_BLENDMODE_BLEND);
        bitmap->rendererLife_ = rendererLife_;
        return bitmap;
    }
    // Converting applies a colour key and palette as SDL's textures would,
    // and gives pictures without alpha an opaque one.
    SurfacePtr argb(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) return nullptr;
    const auto w = static_cast<std::size_t>(argb->w);
    bitmap->pixels_.resize(w * static_cast<std::size_t>(argb->h));
    // Remembers whether a lock was really taken, so that the unlock below matches it.
    const bool locked = SDL_MUSTLOCK(argb.get()) && SDL_LockSurface(argb.get()) == 0;
    for (int y = 0; y < argb->h; ++y) {
        // Rows are found by pitch, in bytes, because a surface may pad them; the output has no
        // padding and uses w pixels per row.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * argb->pitch);
        std::uint32_t* out = bitmap->pixels_.data() + static_cast<std::size_t>(y) * w;
        for (std::size_t x = 0; x < w; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            // Opaque pixels are unchanged by premultiplying and fully transparent ones lose their
            // colour, so only the rest need the arithmetic: 0x80FF0000 is passed on as red 255,
            // green 0, blue 0, alpha 128.
            if (a == 255) out[x] = p;
            else if (a == 0) out[x] = 0;
            else out[x] = pixels::premultiplied({static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                                                 static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(a)});
        }
    }
    if (locked) SDL_UnlockSurface(argb.get());
    return bitmap;
}

}  // namespace engine
