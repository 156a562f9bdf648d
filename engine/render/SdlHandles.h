#pragma once
// Owning handles for the SDL objects the renderer keeps, so every surface,
// texture and font is released exactly once, on every path.

#include <memory>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;
struct SDL_Window;
struct _TTF_Font;

namespace engine {

struct SdlDeleter {
    void operator()(SDL_Surface* s) const;
    void operator()(SDL_Texture* t) const;
    void operator()(SDL_Renderer* r) const;
    void operator()(SDL_Window* w) const;
    void operator()(_TTF_Font* f) const;
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;
using FontPtr = std::unique_ptr<_TTF_Font, SdlDeleter>;

// An RGBA32 surface (bytes R, G, B, A in memory order), cleared to
// transparent; null when SDL cannot allocate it.
SurfacePtr makeRgbaSurface(int width, int height);

}  // namespace engine
