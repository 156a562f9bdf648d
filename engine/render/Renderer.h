#pragma once
// Renderer: what the Director draws the running scene with.
//
// The Director calls beginFrame(), then visits the scene (Node::visit walks the
// tree in draw order and calls drawNode() once per visible node, parents'
// invisibility hiding whole subtrees), then endFrame(). A renderer knows node
// kinds by Node::kindName() and casts to the ones it draws specially; any
// other node draws as nothing (or a box, for a debugging renderer).
//
// Clipping kinds bracket their children with pushClip()/popClip(); the
// rectangle is in world coordinates.

#include "engine/scene/Node.h"
#include "engine/scene/Rect.h"

namespace engine {

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void beginFrame() {}
    virtual void drawNode(const Node& node, const DrawState& state) = 0;
    virtual void pushClip(const Rect& worldRect) {}
    virtual void popClip() {}
    virtual void endFrame() {}
};

}  // namespace engine
