#pragma once
// Everything needed to draw a node tree without a display: a software
// target, fonts, a painter and the SDL renderer, at a given output size.
// Used for screenshots (--screenshot of the tools and the game) and by the
// pixel tests. While it lives, labels measure their text with its fonts, so
// make it before building what it will draw.

#include "engine/render/FontLibrary.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/SdlPainter.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SdlTextMeasurer.h"

#include <string>

namespace engine {

class Node;

class OffscreenRenderer {
public:
    explicit OffscreenRenderer(int width = 1136, int height = 640, float designWidth = 1136,
                               float designHeight = 640);

    bool ok() const { return target_.ok(); }
    // Draws the tree under `root` as the Director would draw a scene.
    void draw(Node& root);
    bool savePng(const std::string& path) const { return target_.savePng(path); }

    OffscreenTarget& target() { return target_; }
    SdlPainter& painter() { return painter_; }
    SdlRenderer& renderer() { return renderer_; }
    FontLibrary& fonts() { return fonts_; }
    // Whether labels measure with this renderer's fonts (false while another
    // renderer's measurer is in place, which measures the same).
    bool measurerInstalled() const { return measurer_.isInstalled(); }

private:
    // Declared in the order they must be made; they go in reverse.
    FontLibrary fonts_;
    OffscreenTarget target_;
    SdlPainter painter_;
    SdlRenderer renderer_;
    SdlTextMeasurer measurer_;
};

// Draws the tree off screen and writes it as a PNG; false (logged) when
// either step fails.
bool saveScreenshot(Node& root, const std::string& path, int width = 1136, int height = 640);

}  // namespace engine
