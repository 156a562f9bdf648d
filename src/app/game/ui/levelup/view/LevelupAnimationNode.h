#pragma once
// LevelupAnimationNode: the animated scene of a level-up popup, one layout
// made in the UI editor with its timeline. Entering the scene plays the
// entrance, frames 0 to 240, once, and the scene rests on its last frame;
// closeView plays the closing frames 240 to 270 once.
//
// The layout's buttons (the popup's close button among them) bind to the
// bind target given at construction, the popup panel's binder(); without a
// target none of them is bound. The target is named here rather than taken
// from whichever panel was made last, so the buttons cannot end up on
// another screen's panel.

#include "app/framework/view/UILoader.h"
#include "engine/asset/ActionTimeline.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

#include <memory>
#include <string>
#include <string_view>

namespace app {

class LevelupAnimationNode : public engine::Widget {
public:
    using Ptr = std::shared_ptr<LevelupAnimationNode>;

    static constexpr int kOpenStartFrame = 0;
    static constexpr int kOpenEndFrame = 240;
    static constexpr int kCloseStartFrame = 240;
    static constexpr int kCloseEndFrame = 270;

    // Loads the layout at once. Throws std::runtime_error with
    // "LevelupAnimationNode:createResoueceNode() - load resouce node from
    // file "<path>" failed" when it does not load.
    static Ptr create(std::string path, UILoader::BindHandler bind = {});

    LevelupAnimationNode(std::string path, UILoader::BindHandler bind);
    std::string kindName() const override { return "LevelupAnimationNode"; }

    // The layout's root, and a node of the layout by name (none when absent).
    engine::Node::Ptr getResourceNode() const { return resourceNode_; }
    engine::Node::Ptr getNode(std::string_view name) const;
    void createResoueceNode();

    void onEnter() override;
    // A fresh timeline on the root, playing the entrance.
    void play_();
    // The closing frames, when the timeline exists.
    void closeView();
    void onExit() override {}

    // The timeline once the node has entered the scene, else none.
    std::shared_ptr<engine::ActionTimeline> getTimeline() const;

private:
    std::string path_;
    UILoader::BindHandler bind_;
    engine::Node::Ptr resourceNode_;
};

} // namespace app
