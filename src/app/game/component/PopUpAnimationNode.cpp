/*
 * Loads a layout and replays its timeline whenever the node enters the scene. The file name is
 * kept because it is needed twice: when the layout is loaded and again at each entry, when the
 * timeline is started.
 */
#include "app/game/component/PopUpAnimationNode.h"

#include "app/framework/view/UILoader.h"
#include "app/game/component/AnimationResource.h"

namespace app {

PopUpAnimationNode::PopUpAnimationNode(std::string resourceFilename) : resourceFilename_(std::move(resourceFilename)) {}

PopUpAnimationNode::Ptr PopUpAnimationNode::create(std::string resourceFilename) {
    auto node = std::make_shared<PopUpAnimationNode>(std::move(resourceFilename));
    node->createResoueceNode();
    return node;
}

engine::Node::Ptr PopUpAnimationNode::getNode(std::string_view name) const {
    return resourceNode_ ? UILoader::seekNodeByName(resourceNode_, name) : nullptr;
}

void PopUpAnimationNode::createResoueceNode() {
    resourceNode_ = AnimationResource::attach(*this, resourceNode_, resourceFilename_, "PopUpAnimationNode");
}

std::shared_ptr<engine::ActionTimeline> PopUpAnimationNode::getTimeline() const {
    return AnimationResource::timelineOf(resourceNode_);
}

void PopUpAnimationNode::onEnter() {
    if (auto timeline = AnimationResource::runTimeline(resourceNode_, resourceFilename_)) {
        // No end frame is given, and false means no repeat. Without a timeline nothing is played.
        timeline->gotoFrameAndPlay(0, false);
    }
}

} // namespace app
