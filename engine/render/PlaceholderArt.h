#pragma once
// Stand-ins for pictures that are not on disk, so every screen can be seen
// and played without art: a calm box in a colour picked from the picture's
// name (the same name always gets the same colour), labelled with its short
// name, at the size the layout gives it. Buttons get a rounded, bevelled face
// per state so they read as buttons. Every box is drawn once and cached.

#include "engine/render/SdlHandles.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/TextTextureCache.h"

#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace engine {

enum class PlaceholderKind { Picture, ButtonNormal, ButtonPressed, ButtonDisabled, Bar, Panel };

class PlaceholderArt {
public:
    // Boxes larger than this on a side are drawn at this size and stretched.
    static constexpr int kMaxSide = 2048;
    // The cache starts afresh once it holds this many boxes.
    static constexpr std::size_t kMaxEntries = 1024;

    PlaceholderArt(SDL_Renderer* renderer, TextRasterizer& rasterizer);

    // "ui/lobby/btn_spin.png" -> "btn_spin"; a frame name's leading '#' goes too.
    static std::string shortName(std::string_view picture);

    // The box for a picture at a size in design units. labelled=false leaves
    // the name out (a button whose title already says what it is).
    CachedTexture get(const std::string& picture, int width, int height,
                      PlaceholderKind kind = PlaceholderKind::Picture, bool labelled = true);

    // The calm colour a name maps to.
    static RgbaColor colorFor(std::string_view shortName);

    // The box painted into a fresh surface (what get() uploads).
    SurfacePtr paint(const std::string& picture, int width, int height, PlaceholderKind kind,
                     bool labelled);

    std::size_t size() const { return cache_.size(); }

private:
    struct Entry {
        TexturePtr texture;
        int width = 0;
        int height = 0;
    };

    SDL_Renderer* renderer_;
    TextRasterizer& rasterizer_;
    std::map<std::tuple<std::string, int, int, int, bool>, Entry> cache_;
};

}  // namespace engine
