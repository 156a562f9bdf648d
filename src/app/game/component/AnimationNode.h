#pragma once
// AnimationNode: an effect driven by a row of the animation table.
//
// A row (key ani_id x 100 + action: 1 entrance, 2 idle, 3 exit) names the
// layout, its scale, its timeline speed, a sound, the segment to play and
// whether to loop. Entering the scene starts the current row (unless
// auto-play was turned off). At the end of each pass of a type-1 row the
// follow-up row ani_id x 100 + 2 takes over on the same layout; without
// one, a row that does not loop ends the animation: the node removes itself
// (unless the row's autoRemoveSelf is set) and calls its over-handler once.
//
// Keys are 64-bit: ids of seven digits times 100 pass 32 bits.
//
// Each start runs a new timeline under the layout timeline tag on the
// layout's root, which replaces the one before (a follow-up row, or a
// re-entry into the scene), so the root never runs two.
//
// Lifetime: the node stays alive until its end step (removal, then the
// over-handler) has returned, even when its parent held the last reference.
// Leaving the scene stops the sound this node started.

#include "core/Value.h"
#include "engine/asset/ActionTimeline.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace app {

class AnimationNode : public engine::Widget {
public:
    using Ptr = std::shared_ptr<AnimationNode>;

    static constexpr std::int64_t rowKey(std::int64_t aniId, std::int64_t action) { return aniId * 100 + action; }

    // Looks the row up and loads its layout. No row: logged, an empty node
    // that never plays. A layout that does not load throws
    // std::runtime_error ("AnimationNode:createResoueceNode() - ...").
    static Ptr create(std::int64_t aniId, std::int64_t action = 1);

    AnimationNode(std::int64_t aniId, std::int64_t action);
    std::string kindName() const override { return "AnimationNode"; }

    engine::Node::Ptr getResourceNode() const { return resourceNode_; }
    // Anywhere in the loaded layout (direct children first); none without one.
    engine::Node::Ptr getNode(std::string_view name) const;
    // Loads the current row's layout in place of the loaded one; nothing without a row.
    void createResoueceNode();
    void setAutoPlay(bool autoPlay) { autoPlay_ = autoPlay; }

    void onEnter() override;
    void onExit() override;

    // Starts the current row: timeline, scale, speed, end step, sound, segment.
    void play_();
    // The end of a pass of a type-1 row (see above).
    void onFinishCallback();
    // Restarts the running timeline from frame 0; the indices play no part.
    void play(bool loop, int startIndex = 0, int endIndex = 0);
    // Called once when the animation ends; replaces an earlier one.
    void setAnimationOverCallFunc(std::function<void()> handler) { aniOverHandler_ = std::move(handler); }

    // The current row (absent when none was found).
    const core::Value& getConf() const { return conf_; }
    // The handle of the sound this node started, or -1.
    int getMusicHandler() const { return musicHandler; }
    // The timeline running on the layout root, or none.
    std::shared_ptr<engine::ActionTimeline> getTimeline() const;

private:
    void init();

    std::int64_t aniId_;
    std::int64_t action_;
    core::Value conf_;
    engine::Node::Ptr resourceNode_;
    std::optional<bool> autoPlay_;
    int musicHandler = -1;
    std::function<void()> aniOverHandler_;
};

} // namespace app
