/*
 * Draws the widget kinds for SdlRenderer. addWidgetDrawers registers a function under each kind
 * name, and the renderer's drawNode calls it with the node and its DrawState. The drawers cast the
 * node without a check, so a kind name must belong to the class its drawer casts to, or to a class
 * derived from it. Pictures are resolved through the renderer, and missing art falls back to
 * placeholders or, for a check mark, to text. The drawers keep no state between frames: what they
 * show is read from the widget.
 */
#include "engine/render/SdlWidgetDrawers.h"

#include "engine/render/SdlRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ParticleNode.h"
#include "engine/ui/ProgressNode.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

ResolvedPicture resolve(SdlRenderer& r, const Picture& p) {
    if (p.empty()) return {};
    return p.isFrame ? r.pictureFromFrame(p.name) : r.pictureFromFile(p.name);
}

float width(const Node& n) { return static_cast<float>(n.getContentSize().width); }
float height(const Node& n) { return static_cast<float>(n.getContentSize().height); }

RgbaColor scaled(RgbaColor c, float f) {
    auto s = [f](std::uint8_t v) { return static_cast<std::uint8_t>(std::clamp(v * f, 0.0f, 255.0f)); };
    return {s(c.r), s(c.g), s(c.b), c.a};
}

// The label's own colour under the node's displayed colour and opacity.
RgbaColor textTint(const Color3& text, const DrawState& s) {
    // Adding 127 rounds to the nearest value: 200 under 90 gives (18000 + 127) / 255 = 71, where a
    // plain division gives 70. The product is computed as int, so it does not overflow.
    auto mul = [](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>((a * b + 127) / 255); };
    return {mul(text.r, s.color.r), mul(text.g, s.color.g), mul(text.b, s.color.b), s.opacity};
}

TextAlign alignOf(TextHAlignment a) {
    switch (a) {
    case TextHAlignment::Center: return TextAlign::Center;
    case TextHAlignment::Right: return TextAlign::Right;
    case TextHAlignment::Left: break;
    }
    return TextAlign::Left;
}

// The share of the free height left below the text, as SdlRenderer::drawText uses it.
float verticalOf(TextVAlignment a) {
    switch (a) {
    case TextVAlignment::Top: return 1.0f;
    case TextVAlignment::Center: return 0.5f;
    case TextVAlignment::Bottom: break;
    }
    return 0.0f;
}

// A size of zero or less means 20, as in SdlTextMeasurer, so the text is drawn at the size it was
// measured with. Tiny positive sizes are raised to 1.
int pixelSize(double fontSize) { return std::max(1, static_cast<int>(std::lround(fontSize > 0 ? fontSize : 20))); }

void drawText(SdlRenderer& r, const Node& n, const DrawState& s) {
    const auto& label = static_cast<const Text&>(n);
    std::string joined;
    for (const std::string& line : label.getLines()) {
        // The address test spots the first line, as joined is still empty after a leading empty
        // line. An empty line followed by "a" thus gives a newline and "a", and the blank line
        // keeps its height.
        if (!joined.empty() || &line != &label.getLines().front()) joined += '\n';
        joined += line;
    }
    if (joined.find_first_not_of('\n') == std::string::npos) return;
    TextStyle style;
    style.font = label.getFontName();
    style.size = pixelSize(label.getFontSize());
    style.align = alignOf(label.getTextHorizontalAlignment());
    // The colour lives in the tint, so one texture serves every colour change
    // of a counting label.
    const RgbaColor tint = textTint(label.getTextColor(), s);
    r.drawText(joined, style, SdlRenderer::toAffine(s.world), width(n), height(n),
               verticalOf(label.getTextVerticalAlignment()), tint);
}

void drawImageView(SdlRenderer& r, const Node& n, const DrawState& s) {
    const auto& view = static_cast<const ImageView&>(n);
    const Picture& p = view.getPicture();
    // A view with no picture set draws nothing, while one whose named picture is missing goes on
    // and gets a placeholder.
    if (p.empty()) return;
    r.drawPicture(resolve(r, p), p.name, SdlRenderer::toAffine(s.world), width(n), height(n), SdlRenderer::tint(s));
}

void drawButton(SdlRenderer& r, const Node& n, const DrawState& s) {
    const auto& button = static_cast<const Button&>(n);
    const Picture& face = button.getCurrentFace();
    const bool disabled = !button.isEnabled();
    const bool pressed = !disabled && button.isHighlighted();
    PlaceholderKind kind = PlaceholderKind::ButtonNormal;
    if (disabled) kind = PlaceholderKind::ButtonDisabled;
    else if (pressed) kind = PlaceholderKind::ButtonPressed;
    RgbaColor tint = SdlRenderer::tint(s);
    const ResolvedPicture picture = resolve(r, face);
    // Dimming is for real art; a placeholder shows its state through kind, and scaling its tint
    // too would change its colour.
    if (picture) {
        // Art without its own pressed or disabled face still shows the state.
        if (pressed && button.getPressedFace().empty()) tint = scaled(tint, 0.8f);
        if (disabled && button.getDisabledFace().empty()) tint = scaled(tint, 0.55f);
    }
    // Placeholders of every state carry the normal face's name, so a missing
    // button keeps its colour and only its bevel changes with the state.
    const Picture& named = button.getNormalFace().empty() ? face : button.getNormalFace();
    // The name falls back from the normal face to the current face, then to the node's own name,
    // then to "button".
    const std::string name = !named.empty() ? named.name : (n.getName().empty() ? std::string("button") : n.getName());
    // The placeholder is labelled just when the button has no title, so the two texts do not land
    // on each other.
    r.drawPicture(picture, name, SdlRenderer::toAffine(s.world), width(n), height(n), tint, kind,
                  button.getTitleText().empty());
}

// The left (or right) share of a picture, stretched over that share of the box.
void drawShare(SdlRenderer& r, const ResolvedPicture& picture, const std::string& name, const Affine2D& world,
               float w, float h, float share, bool fromRight, RgbaColor tint) {
    share = std::clamp(share, 0.0f, 1.0f);
    if (share <= 0 || w <= 0 || h <= 0) return;
    const float shownW = w * share;
    // With w 200 and a share of 0.25, 50 units are shown; from the right they start at x 150.
    const Affine2D at = fromRight ? world * Affine2D::translate(w - shownW, 0) : world;
    if (picture) {
        TextureRegion region = picture.region;
        const int full = region.w;
        // The picture is cut by the same share as the box, so it is revealed rather than squeezed.
        // For a region 80 wide, 0.25 keeps 20 pixels, and from the right the cut starts 60 further
        // along. A very small share still keeps one pixel, as an empty region would not be a valid
        // part to draw.
        const int kept = std::max(1, static_cast<int>(std::lround(full * share)));
        if (region.rotated) {
            // Upright x runs down the sheet for a turned frame.
            if (fromRight) region.y += full - kept;
        } else if (fromRight) {
            region.x += full - kept;
        }
        region.w = kept;
        r.painter().drawTexture(picture.texture, region, at, shownW, h, tint);
        return;
    }
    const auto box = r.painter().placeholders().get(name, static_cast<int>(std::lround(w)),
                                                    static_cast<int>(std::lround(h)), PlaceholderKind::Bar);
    if (!box) return;
    // Without art the empty track shows faintly, so a bar at 0 % is seen.
    RgbaColor track = tint;
    track.a = static_cast<std::uint8_t>(track.a / 4);
    r.painter().drawTexture(box.bitmap, {}, world, w, h, track);
    // Measured on the bitmap's own width, which need not equal w. With a width of 120 and a share
    // of 0.25 from the right, the region starts at 90 and is 30 wide.
    const int kept = std::max(1, static_cast<int>(std::lround(box.width * share)));
    TextureRegion region{fromRight ? box.width - kept : 0, 0, kept, box.height, false};
    r.painter().drawTexture(box.bitmap, region, at, shownW, h, tint);
    // Uses world and the full size, not the filled part, so the label stays put as the bar moves.
    // It comes after both draws so that neither counts as covering it.
    r.labelPlaceholder(name, world, w, h, PlaceholderKind::Bar, tint);
}

// A progress node without a size of its own measures its picture.
void sizeOf(const Node& n, const ResolvedPicture& p, float& w, float& h) {
    w = width(n);
    h = height(n);
    // One missing side replaces both, with the untrimmed size of the picture. With neither size
    // nor picture a side stays at zero or below, and drawShare and drawRadial return early.
    if ((w <= 0 || h <= 0) && p) {
        w = p.sourceWidth;
        h = p.sourceHeight;
    }
}

void drawLoadingBar(SdlRenderer& r, const Node& n, const DrawState& s) {
    const auto& bar = static_cast<const LoadingBar&>(n);
    const ResolvedPicture picture = resolve(r, bar.getPicture());
    float w, h;
    sizeOf(n, picture, w, h);
    // Percent becomes a share, 25 giving 0.25; drawShare clamps values outside 0 to 1. With
    // direction Right the fill is anchored at the right edge.
    drawShare(r, picture, bar.getPicture().empty() ? std::string("loading_bar") : bar.getPicture().name,
              SdlRenderer::toAffine(s.world), w, h, static_cast<float>(bar.getPercent() / 100.0),
              bar.getDirection() == LoadingBarDirection::Right, SdlRenderer::tint(s));
}

void drawProgressBar(SdlRenderer& r, const Node& n, const DrawState& s) {
    const auto& bar = static_cast<const ProgressBar&>(n);
    const ResolvedPicture picture = resolve(r, bar.getPicture());
    float w, h;
    sizeOf(n, picture, w, h);
    drawShare(r, picture, bar.getPicture().empty() ? std::string("progress") : bar.getPicture().name,
              SdlRenderer::toAffine(s.world), w, h, static_cast<float>(bar.getPercentage() / 100.0), false,
              SdlRenderer::tint(s));
}

void drawRadial(SdlRenderer& r, const Node& n, const DrawState& s) {
    const auto& radial = static_cast<const RadialProgress&>(n);
    const ResolvedPicture picture = resolve(r, radial.getPicture());
    float w, h;
    sizeOf(n, picture, w, h);
    if (w <= 0 || h <= 0) return;
    const float percent = static_cast<float>(radial.getPercentage());
    const Affine2D world = SdlRenderer::toAffine(s.world);
    if (picture) {
        // The painter takes the percentage itself here, not a share from 0 to 1 as drawShare does.
        r.painter().drawRadial(picture.texture, picture.region, world, w, h, percent, SdlRenderer::tint(s));
        return;
    }
    const std::string name = radial.getPicture().empty() ? "radial" : radial.getPicture().name;
    const auto box = r.painter().placeholders().get(name, static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)));
    if (!box) return;
    r.painter().drawRadial(box.bitmap, {}, world, w, h, percent, SdlRenderer::tint(s));
    r.labelPlaceholder(name, world, w, h, PlaceholderKind::Picture, SdlRenderer::tint(s));
}

void drawCheckBox(SdlRenderer& r, const Node& n, const DrawState& s) {
    const auto& box = static_cast<const CheckBox&>(n);
    RgbaColor tint = SdlRenderer::tint(s);
    if (!box.isEnabled()) tint = scaled(tint, 0.55f);
    const Affine2D world = SdlRenderer::toAffine(s.world);
    const float w = width(n), h = height(n);
    const Picture& back = box.getBackground();
    // No label, since the mark may be drawn over the box.
    r.drawPicture(resolve(r, back), back.empty() ? std::string("check_box") : back.name, world, w, h, tint,
                  PlaceholderKind::Picture, false);
    if (!box.isSelected()) return;
    const Picture& cross = box.getCross();
    const ResolvedPicture mark = resolve(r, cross);
    // Tested here because drawPicture would put a placeholder box over the background, and a
    // selected box would not show a mark.
    if (mark) {
        r.drawPicture(mark, cross.name, world, w, h, tint);
        return;
    }
    // No art for the mark: a tick drawn with the text face.
    TextStyle style;
    // Four fifths of the shorter side, so a box of 40 by 30 gets size 24. Very small boxes stop at
    // 8.
    style.size = std::max(8, static_cast<int>(std::min(w, h) * 0.8f));
    style.align = TextAlign::Center;
    r.drawText("\xE2\x9C\x93", style, world, w, h, 0.5f, tint);
}

void drawLayout(SdlRenderer& r, const Node& n, const DrawState& s) {
    const auto& layout = static_cast<const Layout&>(n);
    if (const auto& bg = layout.getBackgroundColor()) {
        // The two opacities multiply: 128 under 128 gives 64. The node's displayed colour is not
        // mixed into the background.
        const auto alpha = static_cast<std::uint8_t>(layout.getBackgroundColorOpacity() * s.opacity / 255);
        r.painter().fillRect(SdlRenderer::toAffine(s.world), width(n), height(n), {bg->r, bg->g, bg->b, alpha});
    }
}

void drawScrollView(SdlRenderer& r, const Node& n, const DrawState& s) {
    // drawLayout casts the node to Layout, so the scroll view classes must derive from it.
    drawLayout(r, n, s);
    const auto& view = static_cast<const ScrollView&>(n);
    if (!view.isScrollBarEnabled() || view.getDirection() == ScrollDirection::Horizontal) return;
    const float viewH = height(n);
    const float innerH = static_cast<float>(view.getInnerContainerSize().height);
    // Besides hiding the bar when the content fits, this keeps travel above zero for the division
    // below.
    if (innerH <= viewH + 0.5f || viewH <= 0) return;
    // A thin bar at the right edge: its length the visible share, its place
    // how far the list is scrolled (the top shows when the inner container
    // sits at its lowest).
    const float barH = std::max(12.0f, viewH * viewH / innerH);
    const float travel = innerH - viewH;
    const float scrolled = std::clamp(static_cast<float>(view.getInnerContainerPosition().y) + travel, 0.0f, travel);
    const float top = viewH - (viewH - barH) * (1.0f - scrolled / travel);
    r.painter().fillRect(SdlRenderer::toAffine(s.world) * Affine2D::translate(width(n) - 6, top - barH), 4, barH,
                         {255, 255, 255, static_cast<std::uint8_t>(90 * s.opacity / 255)});
}

void drawTextField(SdlRenderer& r, const Node& n, const DrawState& s) {
    const auto& field = static_cast<const TextField&>(n);
    const Affine2D world = SdlRenderer::toAffine(s.world);
    const float w = width(n), h = height(n);
    // A faint well so an empty field can be found and tapped.
    r.painter().fillRect(world, w, h, {255, 255, 255, static_cast<std::uint8_t>(28 * s.opacity / 255)});
    r.painter().fillRect(world, w, 1, {255, 255, 255, static_cast<std::uint8_t>(120 * s.opacity / 255)});
    const bool empty = field.getString().empty();
    const std::string shown = field.getDisplayedText();
    TextStyle style;
    style.font = field.getFontName();
    style.size = pixelSize(field.getFontSize());
    RgbaColor tint = textTint(field.getTextColor(), s);
    if (empty) tint = {170, 170, 170, static_cast<std::uint8_t>(s.opacity * 3 / 4)};
    // Leaves 4 units free on both sides. In a field 8 wide or less the width becomes 0, which
    // SdlRenderer::drawText takes as no box to align in.
    r.drawText(shown, style, world * Affine2D::translate(4, 0), std::max(0.0f, w - 8), h, 0.5f, tint);
    if (field.isFocused()) {
        // An empty field counts as zero width, so the caret stands at the start and not behind the
        // grey text. Otherwise the displayed text is measured, as that is what the caret must
        // follow.
        const float textW = empty ? 0 : static_cast<float>(r.painter().text().measure(shown, style).width);
        // Size 20 gives a caret 24 high; in a field 30 high it starts at y 3. Low fields limit it
        // to h - 4.
        const float caretH = std::min(h - 4, static_cast<float>(style.size) * 1.2f);
        // After text 60 wide the caret is at 65. In a field 50 wide it is held at 48, so its 2
        // units stay inside the right edge.
        r.painter().fillRect(world * Affine2D::translate(std::min(4 + textW + 1, w - 2), (h - caretH) / 2), 2, caretH,
                             textTint(field.getTextColor(), s));
    }
}

void drawParticle(SdlRenderer& r, const Node& n, const DrawState& s) {
    const auto& particle = static_cast<const ParticleNode&>(n);
    if (!particle.isActive()) return;
    // A ring of sparks drifting outwards and fading, so a placed effect is
    // seen to be there and alive.
    const float t = static_cast<float>(particle.getElapsed());
    const float cx = width(n) / 2, cy = height(n) / 2;
    const Affine2D world = SdlRenderer::toAffine(s.world);
    for (int i = 0; i < 8; ++i) {
        // The sparks are an eighth of a cycle apart, so they do not all start or vanish together.
        // At t 1, spark 2 has 0.8 + 0.25 = 1.05, which wraps to 0.05: it has just started again at
        // the centre.
        const float phase = std::fmod(t * 0.8f + static_cast<float>(i) * 0.125f, 1.0f);
        // An eighth of a turn (pi / 4) between sparks closes the ring with 8 of them; the time
        // term turns it slowly.
        const float angle = static_cast<float>(i) * 0.785398f + t * 0.6f;
        const float dist = 6 + phase * 30;
        // Distance runs from 6 to 36 while alpha falls from 220 towards 0, so the jump back to the
        // start is not seen. Half way, at full opacity, a spark is 21 out with alpha 110.
        const auto alpha = static_cast<std::uint8_t>((1 - phase) * 220 * s.opacity / 255);
        r.painter().fillRect(world * Affine2D::translate(cx + std::cos(angle) * dist - 2, cy + std::sin(angle) * dist - 2),
                             4, 4, {255, 230, 120, alpha});
    }
}

}  // namespace

// Runs from the SdlRenderer constructor, so a later setDrawer for one of these kinds replaces the
// entry. ListView shares the scroll view's drawer and its bar; PageView gets just the layout
// background. A new widget kind needs an entry here unless it derives from ImageView or Sprite,
// which drawNode falls back to.
void addWidgetDrawers(SdlRenderer& r) {
    r.setDrawer("Text", drawText);
    r.setDrawer("TextBMFont", drawText);
    r.setDrawer("ImageView", drawImageView);
    r.setDrawer("Button", drawButton);
    r.setDrawer("LoadingBar", drawLoadingBar);
    r.setDrawer("ProgressBar", drawProgressBar);
    r.setDrawer("RadialProgress", drawRadial);
    r.setDrawer("CheckBox", drawCheckBox);
    r.setDrawer("Layout", drawLayout);
    r.setDrawer("ScrollView", drawScrollView);
    r.setDrawer("ListView", drawScrollView);
    r.setDrawer("PageView", drawLayout);
    r.setDrawer("TextField", drawTextField);
    r.setDrawer("Particle", drawParticle);
}

}  // namespace engine
