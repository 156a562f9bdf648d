#pragma once
// BaseAnimation: a layout whose timeline loops from its first frame for as
// long as the node is on screen.
//
// It plays only when its options say autoPlay = true exactly; without
// options that is the default, while options that leave autoPlay out (or
// set it false) show the layout's first state and play nothing. The node's
// name is its given name ("BaseAnimation" by default), so layout searches
// find it by that name.
//
// Subclasses may add onCreate (after every start), onDestroy and destroy
// (on leaving the scene, in that order).

#include "core/Value.h"
#include "engine/asset/ActionTimeline.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

#include <memory>
#include <string>
#include <string_view>

namespace app {

class BaseAnimation : public engine::Widget {
public:
    using Ptr = std::shared_ptr<BaseAnimation>;

    // Loads the layout at once; throws std::runtime_error
    // ("BaseAnimation:createResoueceNode() - ...") when it does not load.
    static Ptr create(std::string resourceFilename, std::string name = {}, core::Value args = {});

    BaseAnimation(std::string resourceFilename, std::string name, core::Value args);
    std::string kindName() const override { return "BaseAnimation"; }

    engine::Node::Ptr getResourceNode() const { return resourceNode_; }
    engine::Node::Ptr getNode(std::string_view name) const;
    void createResoueceNode();

    void onEnter() override;
    void onExit() override;
    // Restarts the running timeline from frame 0; the indices play no part.
    void play(bool loop, int startIndex = 0, int endIndex = 0);

    const core::Value& getResArgs() const { return resArgs; }
    std::shared_ptr<engine::ActionTimeline> getTimeline() const;

protected:
    virtual void onCreate() {}
    virtual void onDestroy() {}
    virtual void destroy() {}

    std::string resourceFilename;
    core::Value resArgs;
    engine::Node::Ptr resourceNode_;
};

} // namespace app
