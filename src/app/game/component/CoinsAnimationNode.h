#pragma once
// CoinsAnimationNode: a coin effect made of one layout and its timeline,
// played by frame range: the small coin of a coin flight, the shine behind
// a reward and the hourly bonus's big coin are such widgets.
//
// Configuration (a record, field names as the screens write them):
//   res_path    the layout; the same file holds the tree and its timeline
//   idle_index  last frame of the opening play (frames 0 to idle_index)
//   end_index   last frame of the closing play (idle_index to end_index);
//               only the big coin has one
//   isLoop      whether the opening play repeats
//   ani_speed   kept, not applied: timelines play at their file's rate
// flyingCoin(), shine() and bigCoin() give the three in use.
//
// Every entry into the running scene starts the opening play on a fresh
// timeline (tagged as layout timelines are, so it replaces the one before);
// a play that does not repeat stays on its last frame. playFly() starts the
// closing play once. The layout's callbacks bind to nothing: a coin has no
// business with whatever panel was built last.

#include "core/Value.h"
#include "engine/asset/ActionTimeline.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

#include <memory>
#include <string>
#include <string_view>

namespace app {

class CoinsAnimationNode : public engine::Widget {
public:
    using Ptr = std::shared_ptr<CoinsAnimationNode>;

    static constexpr const char* kFlyingCoin = "jinbisouji/xiaojinbi";
    static constexpr const char* kShine = "jinbisouji/jinbisouji2";
    static constexpr const char* kBigCoin = "jinbisouji/jinbisouji";

    static core::Value flyingCoin();  // frames 0-60, repeating
    static core::Value shine();       // frames 0-200, once
    static core::Value bigCoin();     // frames 0-120 repeating, then 120-241 once

    // Loads the layout at once. A layout that does not load throws
    // std::runtime_error naming the path ("CoinsAnimationNode:
    // createResoueceNode() - ..."); no screen passes such a path.
    static Ptr create(const core::Value& config);

    explicit CoinsAnimationNode(const core::Value& config);
    std::string kindName() const override { return "CoinsAnimationNode"; }

    engine::Node::Ptr getResourceNode() const { return resourceNode_; }
    engine::Node::Ptr getNode(std::string_view name) const;
    // Loads the layout in place of the one loaded before.
    void createResoueceNode();

    void onEnter() override;
    void onExit() override {}
    void onFinishCallback() {}

    // The opening play on a new timeline.
    void play_();
    // The closing play, once, when a timeline runs and there is an end.
    void playFly();
    void closeView();

    const core::Value& getConfig() const { return config_; }
    std::shared_ptr<engine::ActionTimeline> getTimeline() const;

private:
    core::Value config_;
    engine::Node::Ptr resourceNode_;
};

} // namespace app
