/*
 * Draws a container and its children, inside a clip rectangle when clipping is on.
 */
#include "engine/ui/Layout.h"

#include "engine/render/Renderer.h"

namespace engine {

Layout::Layout() { setAnchorPoint({0, 0}); }

std::shared_ptr<Layout> Layout::create() { return std::make_shared<Layout>(); }

std::string Layout::describeDetail() const {
    std::string d = Widget::describeDetail();
    if (clipping_) d += d.empty() ? "clip" : " clip";
    return d;
}

void Layout::visit(Renderer& renderer, const DrawState& self) {
    if (!clipping_ || !isVisible()) {
        Widget::visit(renderer, self);
        return;
    }
    // Push and pop must stay paired around the base visit, or the clip would also cut nodes drawn
    // later.
    renderer.pushClip(getWorldBoundingBox());
    Widget::visit(renderer, self);
    renderer.popClip();
}

}  // namespace engine
