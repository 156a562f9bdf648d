/*
 * Counts the draw calls of a frame and, while recording is on, stores each node's name, kind and
 * draw state in call order.
 */
#include "engine/render/HeadlessRenderer.h"

namespace engine {

void HeadlessRenderer::beginFrame() {
    // Cleared here and not in endFrame(), so a finished frame stays readable until the next
    // begins.
    records_.clear();
    draws_ = 0;
}

void HeadlessRenderer::drawNode(const Node& node, const DrawState& state) {
    ++draws_;
    if (recording_) records_.push_back({&node, node.getName(), node.kindName(), state});
}

std::vector<std::string> HeadlessRenderer::drawnNames() const {
    std::vector<std::string> names;
    names.reserve(records_.size());
    for (const auto& r : records_) names.push_back(r.name);
    return names;
}

}  // namespace engine
