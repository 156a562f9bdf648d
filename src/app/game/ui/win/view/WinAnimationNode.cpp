/*
 * Plays a popup's timeline once and reports its end to the win module by an event. create loads
 * the layout, onEnter starts the timeline, and the callback on the last frame leads to
 * onFinishCallback. The closing segment runs on that same timeline, so it ends through the same
 * callback.
 */
#include "app/game/ui/win/view/WinAnimationNode.h"

#include "app/base/EventNames.h"
#include "app/data/Cells.h"
#include "app/game/component/AnimationResource.h"
#include "app/game/util/Notify.h"

namespace app {

WinAnimationNode::WinAnimationNode(const core::Value& config, UILoader::BindHandler bind)
    : path_(config.getString("res_path")),
      startIndex_(static_cast<int>(cells::intOr(config.get("start_index"), 0))),
      endIndex_(static_cast<int>(cells::intOr(config.get("end_index"), 0))),
      bind_(std::move(bind)) {
    setName("WinAnimationNode");
}

WinAnimationNode::Ptr WinAnimationNode::create(const core::Value& config, UILoader::BindHandler bind) {
    auto node = std::make_shared<WinAnimationNode>(config, std::move(bind));
    node->createResoueceNode();
    return node;
}

engine::Node::Ptr WinAnimationNode::getNode(std::string_view name) const {
    return resourceNode_ ? UILoader::seekNodeByName(resourceNode_, name) : nullptr;
}

void WinAnimationNode::createResoueceNode() {
    resourceNode_ = AnimationResource::attach(*this, resourceNode_, path_, "WinAnimationNode", bind_);
}

// A timeline that already exists is left alone, so entering the scene again does not start the
// popup over.
void WinAnimationNode::onEnter() {
    if (!getTimeline()) play_();
}

void WinAnimationNode::play_() {
    if (auto timeline = AnimationResource::runTimeline(resourceNode_, path_)) {
        // The timeline belongs to this node's own layout, so a strong pointer in its callback
        // would make a cycle and keep the node alive.
        std::weak_ptr<WinAnimationNode> weak = std::static_pointer_cast<WinAnimationNode>(shared_from_this());
        timeline->setLastFrameCallFunc([weak] {
            if (auto self = weak.lock()) self->onFinishCallback();
        });
        timeline->gotoFrameAndPlay(0, endIndex_, false);
    }
}

void WinAnimationNode::onFinishCallback() {
    // Lets the event go out once at most, even if the last frame is reached again.
    if (finished_) return;
    finished_ = true;
    closeView();
    Notify::dispatch(EventNames::Notify_WinControlClose);
}

void WinAnimationNode::closeView() { removeFromParent(); }

void WinAnimationNode::closeAnimationView() {
    // For Big Win this jumps to frame 210 and plays to 300, wherever the timeline stood.
    if (auto timeline = getTimeline()) {
        timeline->gotoFrameAndPlay(startIndex_, endIndex_, false);
    }
}

std::shared_ptr<engine::ActionTimeline> WinAnimationNode::getTimeline() const {
    return AnimationResource::timelineOf(resourceNode_);
}

} // namespace app
