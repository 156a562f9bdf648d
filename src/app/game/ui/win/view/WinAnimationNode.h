#pragma once
// WinAnimationNode: the timeline of one big-win popup. Built from a record
// {res_path, start_index, end_index}: the layout with the timeline, and the
// first and last frame of its closing segment. Entering the scene plays
// frames 0 to end_index once; reaching end_index (on its own or at the end
// of the closing segment) removes the node and raises
// "Notify_WinControlClose".
//
// The layout's callbacks bind to the bind target given at construction
// (the popup panel's binder()).

#include "app/framework/view/UILoader.h"
#include "core/Value.h"
#include "engine/asset/ActionTimeline.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

#include <memory>
#include <string>
#include <string_view>

namespace app {

class WinAnimationNode : public engine::Widget {
public:
    using Ptr = std::shared_ptr<WinAnimationNode>;

    // Loads the layout at once. Throws std::runtime_error with
    // "WinAnimationNode:createResoueceNode() - load resouce node from file
    // "<path>" failed" when it does not load.
    static Ptr create(const core::Value& config, UILoader::BindHandler bind = {});

    WinAnimationNode(const core::Value& config, UILoader::BindHandler bind);
    std::string kindName() const override { return "WinAnimationNode"; }

    engine::Node::Ptr getResourceNode() const { return resourceNode_; }
    engine::Node::Ptr getNode(std::string_view name) const;
    void createResoueceNode();

    void onEnter() override;
    void play_();
    void onFinishCallback();
    void closeView();
    // The closing segment, when the timeline exists.
    void closeAnimationView();
    void onExit() override {}

    std::shared_ptr<engine::ActionTimeline> getTimeline() const;
    int getStartIndex() const { return startIndex_; }
    int getEndIndex() const { return endIndex_; }

private:
    std::string path_;
    int startIndex_ = 0;
    int endIndex_ = 0;
    UILoader::BindHandler bind_;
    engine::Node::Ptr resourceNode_;
    bool finished_ = false;
};

} // namespace app
