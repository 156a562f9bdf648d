/*
 * Runs one frame of a node tree through the SDL renderer into a memory surface; saveScreenshot()
 * does this once with a temporary renderer and saves the result.
 */
#include "engine/render/OffscreenRenderer.h"

#include "engine/scene/Node.h"

namespace engine {

OffscreenRenderer::OffscreenRenderer(int width, int height, float designWidth, float designHeight)
    : target_(width, height), painter_(target_.surface(), fonts_), renderer_(painter_), measurer_(fonts_) {
    painter_.setViewport(Viewport::fit(designWidth, designHeight, width, height));
}

void OffscreenRenderer::draw(Node& root) {
    if (!ok()) return;
    renderer_.beginFrame();
    root.visit(renderer_, root.computeDrawState());
    renderer_.endFrame();
}

bool saveScreenshot(Node& root, const std::string& path, int width, int height) {
    // Only the output size is passed on; the design size stays at its default of 1136 by 640.
    OffscreenRenderer offscreen(width, height);
    if (!offscreen.ok()) return false;
    offscreen.draw(root);
    return offscreen.savePng(path);
}

}  // namespace engine
