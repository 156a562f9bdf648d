/*
 * Draws a scene through SdlPainter. A frame runs beginFrame, then drawNode calls with pushClip and
 * popClip around clipped parts, then endFrame, which draws the queued labels before the flush.
 * drawNode picks a drawer by the node's kind, and picture drawers resolve a name: findTexture asks
 * the cache and the set of missing names, nativeTexture decodes the file and parks the bitmap in
 * the cache entry. drawPicture then draws that bitmap or a placeholder, whose label waits in
 * labels_.
 */
#include "engine/render/SdlRenderer.h"

#include "core/Log.h"
#include "engine/asset/FileUtils.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/asset/Texture.h"
#include "engine/asset/TextureCache.h"
#include "engine/render/SdlWidgetDrawers.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// The bitmap parked in a texture-cache entry, freed with the entry (a
// window's texture only while its renderer lives, see Bitmap).
struct NativePicture {
    // Marks the parked data as ours, should another renderer park its own.
    static constexpr std::uint32_t kMagic = 0x53444c50;
    std::uint32_t magic = kMagic;
    // Watches the life token of the painter that made the bitmap. Once that token has expired,
    // lock() gives null, which does not equal the token of the painter in use, so nativeTexture
    // decodes the file again.
    std::weak_ptr<void> owner;
    BitmapPtr bitmap;
};

}  // namespace

SdlRenderer::SdlRenderer(SdlPainter& painter) : painter_(painter) {
    setDrawer("Sprite", [](SdlRenderer& r, const Node& n, const DrawState& s) { r.drawSprite(n, s); });
    setDrawer("LayerColor", [](SdlRenderer& r, const Node& n, const DrawState& s) { r.drawLayerColor(n, s); });
    addWidgetDrawers(*this);
}

void SdlRenderer::setDrawer(const std::string& kind, Drawer drawer) { drawers_[kind] = std::move(drawer); }

void SdlRenderer::beginFrame() {
    drawCalls_ = 0;
    labels_.clear();
    const auto& paths = FileUtils::instance().searchPaths();
    // Names that failed under the old paths may be found under the new ones, so findTexture has to
    // try them again.
    if (paths != searchPaths_) {
        searchPaths_ = paths;
        missing_.clear();
    }
    painter_.beginFrame(background_);
}

void SdlRenderer::endFrame() {
    drawLabels();
    painter_.flush();
}

void SdlRenderer::labelPlaceholder(const std::string& name, const Affine2D& world, float w, float h,
                                   PlaceholderKind kind, RgbaColor tint) {
    if (w <= 0 || h <= 0 || tint.a == 0 || !painter_.clipVisible()) return;
    painter_.recordBounds(true);
    // The clip is copied because labels are drawn later, under another clip. The bounds count
    // marks where later drawing starts, so a caller must draw its box before asking for the label,
    // or the box would cover it.
    labels_.push_back({name, world, w, h, kind, tint, painter_.clipRect(), painter_.drawnBounds().size()});
}

void SdlRenderer::drawLabels() {
    const std::vector<PixelRect>& drawn = painter_.drawnBounds();
    for (const PendingLabel& l : labels_) {
        // At least 1, so the divisions below hold: a side of 0.3 gives 1. A side above kMaxSide is
        // capped and stretched back by sx or sy.
        const int bw = std::clamp(static_cast<int>(std::lround(l.w)), 1, PlaceholderArt::kMaxSide);
        const int bh = std::clamp(static_cast<int>(std::lround(l.h)), 1, PlaceholderArt::kMaxSide);
        const PlaceholderArt::Label label = painter_.placeholders().label(l.name, bw, bh, l.kind);
        if (!label) continue;
        // The label's place in the box's pixels, in the box's local units (y up).
        const float sx = l.w / static_cast<float>(bw), sy = l.h / static_cast<float>(bh);
        // label.y counts down from the top of the box while local y counts up. With bh 60, label.y
        // 20 and a text height of 12, the label's lower edge lies at 60 - 20 - 12 = 28.
        const Affine2D at =
            l.world * Affine2D::scale(sx, sy) *
            Affine2D::translate(static_cast<float>(label.x), static_cast<float>(bh - label.y - label.text.height));
        const float lw = static_cast<float>(label.text.width), lh = static_cast<float>(label.text.height);
        const PixelRect area = painter_.boundsOf(at, lw, lh).intersect(l.clip);
        if (area.empty()) continue;
        bool covered = false;
        // Starts at the count saved with the label, so the box and what lies beneath it are not
        // tested. One overlapping rectangle is enough to drop the whole label.
        for (std::size_t i = l.drawnBefore; i < drawn.size() && !covered; ++i) covered = !drawn[i].intersect(area).empty();
        if (covered) continue;
        painter_.pushPixelClip(l.clip);
        painter_.drawTexture(label.text.bitmap, {}, at, lw, lh, l.tint);
        painter_.popClip();
    }
    labels_.clear();
}

void SdlRenderer::drawNode(const Node& node, const DrawState& state) {
    auto it = drawers_.find(node.kindName());
    if (it == drawers_.end()) {
        // A kind of a higher layer built on a picture kind (the bridge's
        // picture from an address is an image view) is drawn as that kind.
        if (dynamic_cast<const ImageView*>(&node)) {
            it = drawers_.find("ImageView");
        } else if (dynamic_cast<const Sprite*>(&node)) {
            it = drawers_.find("Sprite");
        }
    }
    if (it == drawers_.end()) return;
    if (!painter_.clipVisible()) return;
    // Counts nodes handed to a drawer, not calls on the painter: a drawer may draw several quads
    // or none.
    ++drawCalls_;
    it->second(*this, node, state);
}

void SdlRenderer::pushClip(const Rect& r) {
    painter_.pushClip(Affine2D::translate(static_cast<float>(r.origin.x), static_cast<float>(r.origin.y)),
                      static_cast<float>(r.size.width), static_cast<float>(r.size.height));
}

void SdlRenderer::popClip() { painter_.popClip(); }

Affine2D SdlRenderer::toAffine(const Transform& t) {
    return {static_cast<float>(t.a), static_cast<float>(t.b), static_cast<float>(t.c),
            static_cast<float>(t.d), static_cast<float>(t.tx), static_cast<float>(t.ty)};
}

RgbaColor SdlRenderer::tint(const DrawState& s) { return {s.color.r, s.color.g, s.color.b, s.opacity}; }

// Returns null for a picture that could not be decoded. The bitmap belongs to the entry parked in
// texture.native, so the pointer lasts no longer than that entry.
const Bitmap* SdlRenderer::nativeTexture(Texture& texture) {
    const std::shared_ptr<void> token = painter_.lifeToken();
    if (auto* parked = static_cast<NativePicture*>(texture.native.get())) {
        if (parked->magic == NativePicture::kMagic && parked->owner.lock() == token) return parked->bitmap.get();
    }
    auto parked = std::make_shared<NativePicture>();
    parked->owner = token;
    SurfacePtr surface(IMG_Load(texture.path.c_str()));
    if (surface) {
        parked->bitmap = painter_.bitmaps().make(surface.get());
    } else {
        core::Log::warning("render: cannot read picture \"" + texture.name + "\": " + IMG_GetError());
    }
    // A picture that does not decode stays parked as empty, so it is not
    // read again every frame; the placeholder shows instead.
    texture.native = parked;
    return parked->bitmap.get();
}

// The cache is asked before the missing set, so a texture cached later under a remembered name is
// still found. A failed load is not tried again until missing_ is cleared.
std::shared_ptr<Texture> SdlRenderer::findTexture(const std::string& name) {
    if (std::shared_ptr<Texture> cached = TextureCache::instance().getTextureForKey(name)) return cached;
    if (missing_.count(name)) return nullptr;
    std::shared_ptr<Texture> loaded = TextureCache::instance().addImage(name);
    if (!loaded) missing_.insert(name);
    return loaded;
}

ResolvedPicture SdlRenderer::pictureFromFile(const std::string& name, const std::optional<Rect>& textureRect) {
    ResolvedPicture out;
    if (name.empty()) return out;
    std::shared_ptr<Texture> texture = findTexture(name);
    if (!texture) return out;
    out.texture = nativeTexture(*texture);
    if (!out.texture) return out;
    const int w = out.texture->width(), h = out.texture->height();
    // A rect without a positive width and height counts as no rect, and the whole bitmap is used.
    // Fractions are cut off, so an origin of 10.7 becomes 10.
    if (textureRect && textureRect->size.width > 0 && textureRect->size.height > 0) {
        out.region = {static_cast<int>(textureRect->origin.x), static_cast<int>(textureRect->origin.y),
                      static_cast<int>(textureRect->size.width), static_cast<int>(textureRect->size.height), false};
    } else {
        out.region = {0, 0, w, h, false};
    }
    out.sourceWidth = static_cast<float>(out.region.w);
    out.sourceHeight = static_cast<float>(out.region.h);
    return out;
}

ResolvedPicture SdlRenderer::pictureFromFrame(const std::string& frameName) {
    ResolvedPicture out;
    std::string name = frameName;
    if (!name.empty() && name.front() == '#') name.erase(0, 1);
    std::shared_ptr<const SpriteFrame> frame = SpriteFrameCache::instance().getSpriteFrameByName(name);
    if (!frame) return out;
    std::shared_ptr<Texture> texture = findTexture(frame->textureName);
    if (!texture) return out;
    out.texture = nativeTexture(*texture);
    if (!out.texture) return out;
    out.region = {static_cast<int>(std::lround(frame->rect.x)), static_cast<int>(std::lround(frame->rect.y)),
                  static_cast<int>(std::lround(frame->rect.width)),
                  static_cast<int>(std::lround(frame->rect.height)), frame->rotated};
    // Without a source size the frame counts as untrimmed, and the margins below come to the
    // offset alone.
    out.sourceWidth = frame->sourceSize.width > 0 ? frame->sourceSize.width : frame->rect.width;
    out.sourceHeight = frame->sourceSize.height > 0 ? frame->sourceSize.height : frame->rect.height;
    // The packer's offset is from the source's centre to the trimmed
    // picture's centre, y up.
    out.trimX = (out.sourceWidth - frame->rect.width) / 2 + frame->offset.x;
    out.trimY = (out.sourceHeight - frame->rect.height) / 2 + frame->offset.y;
    return out;
}

void SdlRenderer::drawPicture(const ResolvedPicture& picture, const std::string& name, const Affine2D& world,
                              float w, float h, RgbaColor color, PlaceholderKind kind, bool labelled, bool flipX,
                              bool flipY) {
    if (w <= 0 || h <= 0) return;
    Affine2D m = world;
    // Mirrors inside the box: x becomes w - x, so in a box 100 wide 10 lands on 90. The trim shift
    // is applied inside this, so uneven margins change sides with the picture.
    if (flipX) m = m * Affine2D::translate(w, 0) * Affine2D::scale(-1, 1);
    if (flipY) m = m * Affine2D::translate(0, h) * Affine2D::scale(1, -1);
    if (picture) {
        // Source units to box units. In a box 200 wide, a source width of 100 gives sx 2, and a
        // region 60 wide with trimX 25 covers 50 to 170.
        const float sx = picture.sourceWidth > 0 ? w / picture.sourceWidth : 1;
        const float sy = picture.sourceHeight > 0 ? h / picture.sourceHeight : 1;
        const float rw = static_cast<float>(picture.region.w);
        const float rh = static_cast<float>(picture.region.h);
        painter_.drawTexture(picture.texture, picture.region,
                             m * Affine2D::scale(sx, sy) * Affine2D::translate(picture.trimX, picture.trimY), rw, rh,
                             color);
        return;
    }
    const auto box =
        painter_.placeholders().get(name, static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)), kind);
    if (!box) return;
    painter_.drawTexture(box.bitmap, {}, m, w, h, color);
    if (labelled) labelPlaceholder(name, m, w, h, kind, color);
}

void SdlRenderer::drawText(const std::string& text, const TextStyle& style, const Affine2D& world, float w,
                           float h, float verticalAlign, RgbaColor color) {
    if (text.empty()) return;
    // Glyphs are rasterised at the size they will have on screen, so text
    // stays sharp in a window larger (or smaller) than the design.
    const float scale = painter_.viewport().scale;
    // At scale 1.5, size 20 becomes 30 and a wrap width of 300 becomes 450, so the text wraps
    // about where it would at design size. Scales within 0.01 of 1 use the style unchanged.
    TextStyle onScreen = style;
    const bool rescale = std::fabs(scale - 1.0f) > 0.01f;
    if (rescale) {
        onScreen.size = std::max(1, static_cast<int>(std::lround(static_cast<float>(style.size) * scale)));
        onScreen.wrapWidth = static_cast<int>(std::lround(static_cast<float>(style.wrapWidth) * scale));
    }
    const CachedTexture t = painter_.textCache().get(text, onScreen);
    if (!t) return;
    // Turns texture pixels back into scene units: at scale 1.5 a texture 90 wide covers 60.
    const float unit = rescale ? 1.0f / scale : 1.0f;
    const float tw = static_cast<float>(t.width) * unit;
    const float th = static_cast<float>(t.height) * unit;
    float x = 0;
    float y = 0;
    // In a box 200 wide, text 60 wide starts at 70 when centred and at 140 when right-aligned.
    // Text wider than the box gets a negative x here.
    if (w > 0) {
        if (style.align == TextAlign::Center) x = (w - tw) / 2;
        if (style.align == TextAlign::Right) x = w - tw;
    }
    if (h > 0) y = (h - th) * verticalAlign;
    painter_.drawTexture(t.bitmap, {0, 0, t.width, t.height, false}, world * Affine2D::translate(x, y), tw, th,
                         color);
}

void SdlRenderer::drawSprite(const Node& node, const DrawState& state) {
    const auto& sprite = static_cast<const Sprite&>(node);
    ResolvedPicture picture;
    std::string name;
    if (sprite.getSource() == Sprite::Source::Frame) {
        name = sprite.getSpriteFrameName();
        picture = pictureFromFrame(name);
    } else if (sprite.getSource() == Sprite::Source::File) {
        name = sprite.getFileName();
        picture = pictureFromFile(name, sprite.getTextureRect());
    } else {
        return;
    }
    float w = static_cast<float>(node.getContentSize().width);
    float h = static_cast<float>(node.getContentSize().height);
    // If either side is missing, both are taken from the picture, which keeps its proportions.
    // Without a picture the size stays as it is and drawPicture returns at once.
    if ((w <= 0 || h <= 0) && picture) {
        w = picture.sourceWidth;
        h = picture.sourceHeight;
    }
    drawPicture(picture, name, toAffine(state.world), w, h, tint(state), PlaceholderKind::Picture, true,
                sprite.isFlippedX(), sprite.isFlippedY());
}

void SdlRenderer::drawLayerColor(const Node& node, const DrawState& state) {
    painter_.fillRect(toAffine(state.world), static_cast<float>(node.getContentSize().width),
                      static_cast<float>(node.getContentSize().height), tint(state));
}

}  // namespace engine
