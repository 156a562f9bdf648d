/*
 * Plays a coin layout's timeline by frame ranges taken from a configuration record. The static
 * presets build such a record; create keeps a copy of it and loads the layout, and entering the
 * scene starts the opening range. The closing range begins at the frame where the opening one
 * ends, so playFly can follow play_ on the same timeline.
 */
#include "app/game/component/CoinsAnimationNode.h"

#include "app/framework/view/UILoader.h"
#include "app/game/component/AnimationResource.h"

namespace app {

namespace {

core::Value config(const char* path, int idle, const core::Value& end, bool loop) {
    core::Value c = core::Value::record({{"res_path", path}, {"idle_index", idle}, {"isLoop", loop}, {"ani_speed", 3}});
    // The field is left out when there is no end, which playFly reads as having no closing play.
    if (!end.isAbsent()) c.set("end_index", end);
    return c;
}

} // namespace

core::Value CoinsAnimationNode::flyingCoin() { return config(kFlyingCoin, 60, {}, true); }
core::Value CoinsAnimationNode::shine() { return config(kShine, 200, {}, false); }
core::Value CoinsAnimationNode::bigCoin() { return config(kBigCoin, 120, 241, true); }

// The record is copied deeply, so later changes to the caller's record do not reach the node;
// anything but a record counts as an empty one.
CoinsAnimationNode::CoinsAnimationNode(const core::Value& config)
    : config_(config.isRecord() ? config.deepCopy() : core::Value::record()) {
    setName("CoinsAnimationNode");
}

CoinsAnimationNode::Ptr CoinsAnimationNode::create(const core::Value& config) {
    auto node = std::make_shared<CoinsAnimationNode>(config);
    node->createResoueceNode();
    return node;
}

engine::Node::Ptr CoinsAnimationNode::getNode(std::string_view name) const {
    return resourceNode_ ? UILoader::seekNodeByName(resourceNode_, name) : nullptr;
}

void CoinsAnimationNode::createResoueceNode() {
    // No bind target: the coin layouts name no callbacks, and none may reach a panel.
    resourceNode_ = AnimationResource::attach(*this, resourceNode_, config_.getString("res_path"), "CoinsAnimationNode");
}

std::shared_ptr<engine::ActionTimeline> CoinsAnimationNode::getTimeline() const {
    return AnimationResource::timelineOf(resourceNode_);
}

void CoinsAnimationNode::onEnter() { play_(); }

void CoinsAnimationNode::play_() {
    auto timeline = AnimationResource::runTimeline(resourceNode_, config_.getString("res_path"));
    if (!timeline) return;
    timeline->gotoFrameAndPlay(0, static_cast<int>(config_.getInt("idle_index")), config_.getBool("isLoop"));
}

void CoinsAnimationNode::playFly() {
    const core::Value end = config_.get("end_index");
    auto timeline = getTimeline();
    // With bigCoin the opening play runs from 0 to 120 and this one from 120 to 241; flyingCoin
    // and shine carry no end, so for them the call does nothing.
    if (!timeline || !end.isNumber()) return;
    timeline->gotoFrameAndPlay(static_cast<int>(config_.getInt("idle_index")), static_cast<int>(end.asInt()), false);
}

void CoinsAnimationNode::closeView() { removeFromParent(); }

} // namespace app
