/*
 * Wraps a node as an inline rich-text element, clamping the opacity first, so that 300 is stored
 * as 255.
 */
#include "qz/QZRichElementCustomNode.h"

#include "core/Log.h"

namespace qz {

std::shared_ptr<QZRichElementCustomNode> QZRichElementCustomNode::create(int tag, const engine::Color3& color,
                                                                         int opacity,
                                                                         std::shared_ptr<engine::Node> node) {
    if (!node) {
        core::Log::error("QZRichElementCustomNode: no node given");
        return nullptr;
    }
    // Plain new is used because make_shared cannot reach the constructor, which is not public.
    return std::shared_ptr<QZRichElementCustomNode>(
        new QZRichElementCustomNode(engine::RichElement::makeCustom(tag, color, opacityOf(opacity), std::move(node))));
}

}  // namespace qz
