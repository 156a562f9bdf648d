/*
 * Plays one table row at a time on a loaded layout and moves to the next row when the timeline
 * reports its last frame. create builds the node and calls init, which finds the row and loads the
 * layout; entering the scene then calls play_, which starts a timeline and hooks onFinishCallback
 * to it. conf_ holds the row being played, and onFinishCallback replaces it before calling play_
 * again. A follow-up row does not reload the layout: its res_path supplies only the timeline,
 * which runs on the nodes already there.
 */
#include "app/game/component/AnimationNode.h"

#include "app/base/Debug.h"
#include "app/framework/view/UILoader.h"
#include "app/game/component/AnimationResource.h"
#include "app/data/ConfigDataCenter.h"
#include "app/game/util/AudioManager.h"

namespace app {

namespace {

constexpr std::string_view kTable = "dict_animation";

bool loops(const core::Value& row) {
    return row.getInt("ani_loop") == 1;
}

} // namespace

AnimationNode::AnimationNode(std::int64_t aniId, std::int64_t action) : aniId_(aniId), action_(action) {}

AnimationNode::Ptr AnimationNode::create(std::int64_t aniId, std::int64_t action) {
    auto node = std::make_shared<AnimationNode>(aniId, action);
    node->init();
    return node;
}

void AnimationNode::init() {
    core::Value row = ConfigDataCenter::getData(kTable, core::Value(rowKey(aniId_, action_)));
    // Without a row, conf_ stays absent and resourceNode_ null, the two states that play_, getNode
    // and getTimeline test for.
    if (!row.isRecord()) {
        Debug::logError(">>>>>>> create AnimationNode: id:%d, action:%d", aniId_, action_);
        return;
    }
    conf_ = row;
    createResoueceNode();
}

engine::Node::Ptr AnimationNode::getNode(std::string_view name) const {
    return resourceNode_ ? UILoader::seekNodeByName(resourceNode_, name) : nullptr;
}

void AnimationNode::createResoueceNode() {
    if (!conf_.isRecord()) {
        return;
    }
    resourceNode_ = AnimationResource::attach(*this, resourceNode_, conf_.getString("res_path"), "AnimationNode");
}

std::shared_ptr<engine::ActionTimeline> AnimationNode::getTimeline() const {
    return AnimationResource::timelineOf(resourceNode_);
}

void AnimationNode::onEnter() {
    // An unset autoPlay_ counts as true, so setAutoPlay(false) must come before the node enters
    // the scene.
    if (autoPlay_.value_or(true)) {
        play_();
    }
}

void AnimationNode::onExit() {
    if (musicHandler > 0) {
        AudioManager::stopEffect(musicHandler);
        musicHandler = -1;
    }
}

void AnimationNode::play_() {
    if (!conf_.isRecord() || !resourceNode_) {
        return;
    }
    // A copy keeps this whole start on one row even if conf_ is replaced meanwhile.
    const core::Value row = conf_;
    auto timeline = AnimationResource::runTimeline(resourceNode_, row.getString("res_path"));
    if (!timeline) {
        return;
    }
    const double scale = row.getDouble("ani_scale");
    // A scale of 0 or below would hide or flip the layout, so it falls back to 1; 0.5 is used as
    // it is.
    resourceNode_->setScale(scale > 0 ? scale : 1);
    // A row without a speed plays as authored rather than holding still.
    timeline->setTimeSpeed(row.has("ani_speed") ? row.getDouble("ani_speed") : 1.0);
    if (row.getInt("type") == 1) {
        // A strong capture would close a cycle from node to layout root to timeline to callback
        // and back, and the node would never be freed.
        std::weak_ptr<AnimationNode> weak = std::static_pointer_cast<AnimationNode>(shared_from_this());
        timeline->setLastFrameCallFunc([weak] {
            if (auto self = weak.lock()) {
                self->onFinishCallback();
            }
        });
    }
    const std::int64_t music = row.getInt("ani_music");
    if (music > 0) {
        // A restart without an exit still holds the earlier handle; overwriting it would leave
        // that sound with nobody to stop it.
        if (musicHandler > 0) {
            AudioManager::stopEffect(musicHandler);
        }
        musicHandler = AudioManager::play(core::Value(music));
    }
    const std::string segment = row.getString("ani_name");
    // A segment the layout lacks plays the whole timeline, so the row still
    // reaches its end step.
    if (segment.empty() || !timeline->play(segment, loops(row))) {
        timeline->gotoFrameAndPlay(0, loops(row));
    }
}

void AnimationNode::onFinishCallback() {
    // Removal below may drop the parent's reference; the end step finishes first.
    auto keepAlive = shared_from_this();
    if (!conf_.isRecord()) {
        return;
    }
    // A row with ani_id 305 and type 1 gives 305 * 100 + 2 = 30502. The key comes from the row's
    // columns, as aniId_ and action_ keep their creation values.
    const std::int64_t nextKey = rowKey(conf_.getInt("ani_id"), conf_.getInt("type") + 1);
    core::Value next = ConfigDataCenter::getData(kTable, core::Value(nextKey));
    if (next.isRecord()) {
        conf_ = next;
        play_();
        return;
    }
    // Tested after the follow-up lookup, so a looping type-1 row with a follow-up hands over at
    // the end of its first pass.
    if (loops(conf_)) {
        return;
    }
    if (conf_.getInt("autoRemoveSelf") == 0) {
        removeFromParent();
    }
    if (aniOverHandler_) {
        // Moved out and cleared before the call, so a handler that sets a new one does not have it
        // wiped afterwards.
        auto handler = std::move(aniOverHandler_);
        aniOverHandler_ = nullptr;
        handler();
    }
}

void AnimationNode::play(bool loop, int /*startIndex*/, int /*endIndex*/) {
    if (auto timeline = getTimeline()) {
        timeline->gotoFrameAndPlay(0, loop);
    }
}

} // namespace app
