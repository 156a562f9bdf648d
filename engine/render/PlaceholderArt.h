#pragma once
// Stand-ins for pictures that are not on disk, so every screen can be seen
// and played without art: a calm box in a colour picked from the picture's
// name (the same name always gets the same colour), at the size the layout
// gives it, and a label with its short name. Buttons get a rounded, bevelled
// face per state so they read as buttons. Every box and label is drawn once
// and cached.
//
// The label is a picture of its own, so whoever draws the box can leave it
// out where something else (text above all) is drawn over that spot.

#include "engine/render/Bitmap.h"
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

    // A box's label: the name with a soft shadow, and where its top-left
    // corner sits in the box's pixels.
    struct Label {
        CachedTexture text;
        int x = 0;
        int y = 0;
        explicit operator bool() const { return static_cast<bool>(text); }
    };

    PlaceholderArt(const BitmapFactory& bitmaps, TextRasterizer& rasterizer);

    // "ui/lobby/btn_spin.png" -> "btn_spin"; a frame name's leading '#' goes too.
    static std::string shortName(std::string_view picture);

    // The box for a picture at a size in design units, without its name.
    CachedTexture get(const std::string& picture, int width, int height,
                      PlaceholderKind kind = PlaceholderKind::Picture);
    // The name for that box; empty when the box is too small to carry one.
    Label label(const std::string& picture, int width, int height, PlaceholderKind kind = PlaceholderKind::Picture);

    // The calm colour a name maps to.
    static RgbaColor colorFor(std::string_view shortName);

    // The box painted into a fresh surface (what get() uploads), with its
    // label written in when `labelled`.
    SurfacePtr paint(const std::string& picture, int width, int height, PlaceholderKind kind,
                     bool labelled);
    // The label painted into a fresh surface, and its place in the box.
    SurfacePtr paintLabel(const std::string& picture, int width, int height, PlaceholderKind kind, int& x, int& y);

    std::size_t size() const { return cache_.size(); }

private:
    struct Entry {
        BitmapPtr bitmap;
        int width = 0;
        int height = 0;
        int x = 0;  // labels: the place in the box
        int y = 0;
    };
    using Key = std::tuple<std::string, int, int, int, bool>;  // short name, size, kind, label
    const Entry* find(const std::string& picture, int width, int height, PlaceholderKind kind, bool label);

    const BitmapFactory& bitmaps_;
    TextRasterizer& rasterizer_;
    std::map<Key, Entry> cache_;
};

}  // namespace engine
