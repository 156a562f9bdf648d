#pragma once
// A memory surface the software canvas draws into (see SdlPainter): the same
// drawing as the window, with no display at all, for screenshots and pixel
// tests.

#include "engine/render/SdlHandles.h"
#include "engine/render/TextStyle.h"

#include <string>

namespace engine {

class OffscreenTarget {
public:
    OffscreenTarget(int width, int height);
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // False when SDL could not make the surface.
    bool ok() const { return surface_ != nullptr; }
    SDL_Surface* surface() const { return surface_.get(); }
    int width() const { return width_; }
    int height() const { return height_; }

    // The pixel at (x, y), top-left origin; transparent black outside.
    RgbaColor pixel(int x, int y) const;

    // Writes the surface as a PNG. The file appears whole or not at all: it
    // is written under a temporary name and renamed into place. Returns
    // false (and logs why) on failure.
    bool savePng(const std::string& path) const;

private:
    int width_;
    int height_;
    SurfacePtr surface_;
};

}  // namespace engine
