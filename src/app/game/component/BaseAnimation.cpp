/*
 * Shows a layout and, if its options allow, loops its timeline from each scene entry. create loads
 * the layout before it returns, so onEnter already finds resourceNode_ set. resourceFilename
 * serves twice, for the nodes at creation and for a new timeline at each entry.
 */
#include "app/game/component/BaseAnimation.h"

#include "app/framework/view/UILoader.h"
#include "app/game/component/AnimationResource.h"

namespace app {

BaseAnimation::BaseAnimation(std::string resourceFilename_, std::string name, core::Value args)
    : resourceFilename(std::move(resourceFilename_)),
      resArgs(args.isAbsent() ? core::Value::record({{"autoPlay", true}}) : std::move(args)) {
    setName(name.empty() ? "BaseAnimation" : std::move(name));
}

BaseAnimation::Ptr BaseAnimation::create(std::string resourceFilename, std::string name, core::Value args) {
    auto node = std::make_shared<BaseAnimation>(std::move(resourceFilename), std::move(name), std::move(args));
    node->createResoueceNode();
    return node;
}

engine::Node::Ptr BaseAnimation::getNode(std::string_view name) const {
    return resourceNode_ ? UILoader::seekNodeByName(resourceNode_, name) : nullptr;
}

void BaseAnimation::createResoueceNode() {
    resourceNode_ = AnimationResource::attach(*this, resourceNode_, resourceFilename, "BaseAnimation");
}

std::shared_ptr<engine::ActionTimeline> BaseAnimation::getTimeline() const {
    return AnimationResource::timelineOf(resourceNode_);
}

void BaseAnimation::onEnter() {
    const core::Value autoPlay = resArgs.get("autoPlay");
    // The type is tested first, so a number 1 or a string "true" does not start playback.
    if (autoPlay.isBool() && autoPlay.asBool()) {
        if (auto timeline = AnimationResource::runTimeline(resourceNode_, resourceFilename)) {
            timeline->gotoFrameAndPlay(0, true);
        }
    }
    // Runs on every entry, even when autoPlay is off or no timeline could be made.
    onCreate();
}

void BaseAnimation::onExit() {
    onDestroy();
    destroy();
}

void BaseAnimation::play(bool loop, int /*startIndex*/, int /*endIndex*/) {
    // Acts only on a timeline already attached; with autoPlay off onEnter attaches none, and the
    // call does nothing.
    if (auto timeline = getTimeline()) {
        timeline->gotoFrameAndPlay(0, loop);
    }
}

} // namespace app
