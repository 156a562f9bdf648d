#pragma once
// The renderer that draws a scene for real, through an SdlPainter: into the
// window, or off screen for screenshots. Node kinds are drawn by drawers
// looked up by Node::kindName(): the scene kinds here, the widget kinds in
// SdlWidgetDrawers; kinds without one (plain nodes, layers, scenes, rich
// text, whose pieces are its children) draw nothing themselves.
//
// A kind without a drawer of its own that is an image view or a sprite
// (a subclass from a higher layer) is drawn as one.
//
// Pictures come through the texture and sprite-frame caches; the bitmap of a
// picture is parked in the cache's entry, so removing a picture from the
// cache frees its pixels too. A picture that is missing (or whose atlas is)
// is drawn as a placeholder box of the node's size, labelled with its short
// name. The labels are drawn last, and only where nothing drawn after the
// box covers them, so a label never lands on the text or the pictures laid
// over a missing backdrop. Missing pictures are remembered, so the search
// paths are not asked again every frame; the memory is dropped when the
// search paths change (a downloaded package brings its art) or on
// forgetMissingPictures().
//
// The painter (and the SDL renderer under it) must outlive this renderer's
// use: whoever sets it on the Director clears it before closing the window.

#include "engine/render/PlaceholderArt.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlPainter.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>
#include <string>

namespace engine {

struct Texture;
struct SpriteFrame;

// A picture ready to draw: the texture and the part of it that is the picture.
struct ResolvedPicture {
    const Bitmap* texture = nullptr;
    TextureRegion region;
    float sourceWidth = 0;   // the untrimmed size the picture measures
    float sourceHeight = 0;
    float trimX = 0;         // where the trimmed region sits in that size (y up)
    float trimY = 0;
    explicit operator bool() const { return texture != nullptr; }
};

class SdlRenderer : public Renderer {
public:
    using Drawer = std::function<void(SdlRenderer&, const Node&, const DrawState&)>;

    explicit SdlRenderer(SdlPainter& painter);

    // Behind everything the scene draws.
    void setBackground(RgbaColor color) { background_ = color; }

    void beginFrame() override;
    void drawNode(const Node& node, const DrawState& state) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;
    void endFrame() override;

    // Adds or replaces the drawer of a kind.
    void setDrawer(const std::string& kind, Drawer drawer);
    bool hasDrawer(const std::string& kind) const { return drawers_.count(kind) != 0; }

    void forgetMissingPictures() { missing_.clear(); }

    SdlPainter& painter() { return painter_; }
    std::size_t drawCalls() const { return drawCalls_; }

    // --- Helpers for drawers ---------------------------------------------
    static Affine2D toAffine(const Transform& t);
    static RgbaColor tint(const DrawState& state);

    // A picture from a file, or from a sprite frame; empty when missing.
    ResolvedPicture pictureFromFile(const std::string& name, const std::optional<Rect>& textureRect = {});
    ResolvedPicture pictureFromFrame(const std::string& frameName);

    // Draws a picture stretched over the local box (0,0)-(w,h), or the
    // placeholder for `name` when the picture is empty.
    void drawPicture(const ResolvedPicture& picture, const std::string& name, const Affine2D& world, float w,
                     float h, RgbaColor tint, PlaceholderKind kind = PlaceholderKind::Picture,
                     bool labelled = true, bool flipX = false, bool flipY = false);

    // The short name of a placeholder box drawn over the local box
    // (0,0)-(w,h), at the end of the frame unless something covers it by then.
    void labelPlaceholder(const std::string& name, const Affine2D& world, float w, float h, PlaceholderKind kind,
                          RgbaColor tint);

    // Text in the local box (0,0)-(w,h), aligned inside it horizontally and
    // vertically (vertical: 0 bottom, 0.5 centre, 1 top). A zero-sized box
    // places the text's lower-left at the origin.
    void drawText(const std::string& text, const TextStyle& style, const Affine2D& world, float w, float h,
                  float verticalAlign, RgbaColor tint);

private:
    struct PendingLabel {
        std::string name;
        Affine2D world;
        float w = 0, h = 0;
        PlaceholderKind kind = PlaceholderKind::Picture;
        RgbaColor tint;
        PixelRect clip;
        std::size_t drawnBefore = 0;  // bounds drawn up to the box, itself included
    };
    void drawLabels();
    const Bitmap* nativeTexture(Texture& texture);
    void drawSprite(const Node& node, const DrawState& state);
    void drawLayerColor(const Node& node, const DrawState& state);

    SdlPainter& painter_;
    RgbaColor background_{0, 0, 0, 255};
    std::shared_ptr<Texture> findTexture(const std::string& name);

    std::map<std::string, Drawer> drawers_;
    std::set<std::string, std::less<>> missing_;
    std::vector<std::string> searchPaths_;  // as they were when missing_ was filled
    std::vector<PendingLabel> labels_;
    std::size_t drawCalls_ = 0;
};

}  // namespace engine
