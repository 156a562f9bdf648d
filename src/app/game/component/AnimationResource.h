#pragma once
// The loading and timeline steps every animation player shares: the layout
// goes in as the player's only child, anchored at its lower-left corner,
// and the player takes the layout's size; its timeline runs on the layout's
// root under the layout timeline tag, so starting one replaces the one
// before it and a root never runs two.

#include "app/framework/view/UILoader.h"
#include "engine/asset/ActionTimeline.h"
#include "engine/scene/Node.h"

#include <memory>
#include <string_view>

namespace app {

class AnimationResource {
public:
    static constexpr int kTimelineTag = engine::ActionTimeline::kLayoutTimelineTag;

    // Loads `file` into `player` in place of `previous` and returns the new
    // root. Throws std::runtime_error with "<owner>:createResoueceNode() -
    // load resouce node from file "<file>" failed" when it does not load;
    // `previous` then stays. The layout's callbacks bind to `bind` (a
    // panel's binder()) when one is given, else to nothing.
    static engine::Node::Ptr attach(engine::Node& player, const engine::Node::Ptr& previous,
                                    std::string_view file, std::string_view owner,
                                    const UILoader::BindHandler& bind = {});
    // A new timeline of `file`, tagged and running on `root` (not yet
    // playing anything), or none (logged) when there is no root or the file
    // gives no timeline.
    static std::shared_ptr<engine::ActionTimeline> runTimeline(const engine::Node::Ptr& root, std::string_view file);
    // The tagged timeline running on `root`, or none.
    static std::shared_ptr<engine::ActionTimeline> timelineOf(const engine::Node::Ptr& root);
};

} // namespace app
