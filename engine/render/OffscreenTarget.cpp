/*
 * Owns a 32-bit SDL surface in memory, reads single pixels back from it and saves it as a PNG by
 * way of a temporary file.
 */
#include "engine/render/OffscreenTarget.h"

#include "core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <filesystem>

namespace engine {

OffscreenTarget::OffscreenTarget(int width, int height) : width_(width), height_(height) {
    // ARGB8888 is the canvas's own format (and SDL's software renderer's,
    // should a test draw into it through SDL).
    if (width > 0 && height > 0) {
        surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    }
    // A width or height of zero or less also arrives here without a surface, and ok() is then
    // false.
    if (!surface_) {
        core::Log::error("render: cannot make an off-screen surface: " + std::string(SDL_GetError()));
    }
}

RgbaColor OffscreenTarget::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    // Rows are stepped by pitch, which can be larger than width * 4 when SDL pads them.
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) +
                      static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    Uint32 value = 0;
    // Copying the four bytes avoids reading them through a pointer of another type. The channels
    // come back as stored, with no division by alpha.
    std::memcpy(&value, row + x * 4, 4);
    RgbaColor c;
    SDL_GetRGBA(value, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

bool OffscreenTarget::savePng(const std::string& path) const {
    if (!surface_) return false;
    namespace fs = std::filesystem;
    const fs::path target(path);
    fs::path temp = target;
    // Appended, not swapped for the extension: shot.png is written as shot.png.part in the same
    // folder, so the rename stays within one directory.
    temp += ".part";
    if (IMG_SavePNG(surface_.get(), temp.string().c_str()) != 0) {
        core::Log::error("render: cannot write \"" + path + "\": " + IMG_GetError());
        std::error_code ec;
        fs::remove(temp, ec);
        return false;
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
        core::Log::error("render: cannot write \"" + path + "\": " + ec.message());
        // The message is logged first because remove() overwrites ec.
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
