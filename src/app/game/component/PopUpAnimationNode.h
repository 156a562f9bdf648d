#pragma once
// PopUpAnimationNode: a layout whose timeline plays once from its first
// frame each time the node enters the scene, then rests on its last frame.

#include "engine/asset/ActionTimeline.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

#include <memory>
#include <string>
#include <string_view>

namespace app {

class PopUpAnimationNode : public engine::Widget {
public:
    using Ptr = std::shared_ptr<PopUpAnimationNode>;

    // Throws std::runtime_error ("PopUpAnimationNode:createResoueceNode() -
    // ...") when the layout does not load.
    static Ptr create(std::string resourceFilename);

    explicit PopUpAnimationNode(std::string resourceFilename);
    std::string kindName() const override { return "PopUpAnimationNode"; }

    engine::Node::Ptr getResourceNode() const { return resourceNode_; }
    engine::Node::Ptr getNode(std::string_view name) const;
    void createResoueceNode();
    void onEnter() override;

    std::shared_ptr<engine::ActionTimeline> getTimeline() const;

private:
    std::string resourceFilename_;
    engine::Node::Ptr resourceNode_;
};

} // namespace app
