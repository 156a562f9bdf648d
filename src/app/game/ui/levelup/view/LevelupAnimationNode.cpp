/*
 * Wraps an editor layout and its timeline in one node. create attaches the layout, onEnter starts
 * a timeline on its root, and closeView reuses that timeline for the closing frames. The timeline
 * is not stored here but looked up from the root each time.
 */
#include "app/game/ui/levelup/view/LevelupAnimationNode.h"

#include "app/game/component/AnimationResource.h"

namespace app {

LevelupAnimationNode::LevelupAnimationNode(std::string path, UILoader::BindHandler bind)
    : path_(std::move(path)), bind_(std::move(bind)) {
    setName("LevelupAnimationNode");
}

LevelupAnimationNode::Ptr LevelupAnimationNode::create(std::string path, UILoader::BindHandler bind) {
    auto node = std::make_shared<LevelupAnimationNode>(std::move(path), std::move(bind));
    node->createResoueceNode();
    return node;
}

engine::Node::Ptr LevelupAnimationNode::getNode(std::string_view name) const {
    return resourceNode_ ? UILoader::seekNodeByName(resourceNode_, name) : nullptr;
}

void LevelupAnimationNode::createResoueceNode() {
    // The previous root is handed in and the result takes its place, so getNode and the timeline
    // calls work on the new layout.
    resourceNode_ = AnimationResource::attach(*this, resourceNode_, path_, "LevelupAnimationNode", bind_);
}

void LevelupAnimationNode::onEnter() { play_(); }

void LevelupAnimationNode::play_() {
    if (auto timeline = AnimationResource::runTimeline(resourceNode_, path_)) {
        timeline->gotoFrameAndPlay(kOpenStartFrame, kOpenEndFrame, false);
    }
}

void LevelupAnimationNode::closeView() {
    // Before the first entry there is no timeline to play, so the call then does nothing.
    if (auto timeline = getTimeline()) {
        timeline->gotoFrameAndPlay(kCloseStartFrame, kCloseEndFrame, false);
    }
}

std::shared_ptr<engine::ActionTimeline> LevelupAnimationNode::getTimeline() const {
    return AnimationResource::timelineOf(resourceNode_);
}

} // namespace app
