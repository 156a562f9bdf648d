/*
 * Places a layout under a player node and runs the layout's timeline on its root. attach comes
 * first and returns the root; runTimeline starts a timeline on that root, and timelineOf finds it
 * again by the shared tag. Nothing is stored here, so the caller has to keep the root.
 */
#include "app/game/component/AnimationResource.h"

#include "app/base/Debug.h"
#include "engine/asset/LayoutReader.h"

#include <stdexcept>
#include <string>

namespace app {

engine::Node::Ptr AnimationResource::attach(engine::Node& player, const engine::Node::Ptr& previous,
                                            std::string_view file, std::string_view owner,
                                            const UILoader::BindHandler& bind) {
    // An empty name skips the loader and ends in the same exception as a failed load.
    auto root = file.empty() ? nullptr : UILoader::load(file, bind);
    if (!root) {
        throw std::runtime_error(std::string(owner) + ":createResoueceNode() - load resouce node from file \"" +
                                 std::string(file) + "\" failed");
    }
    // A previous root that has since moved to another parent is left where it is.
    if (previous && previous->getParent() == &player) {
        player.removeChild(previous);
    }
    root->setAnchorPoint({0, 0});
    root->setPosition(0, 0);
    player.addChild(root);
    player.setContentSize(root->getContentSize());
    return root;
}

std::shared_ptr<engine::ActionTimeline> AnimationResource::runTimeline(const engine::Node::Ptr& root,
                                                                       std::string_view file) {
    if (!root) {
        return nullptr;
    }
    auto timeline = engine::LayoutReader::instance().createTimeline(file);
    if (!timeline) {
        Debug::logError("AnimationResource: no timeline in \"%s\"", std::string(file));
        return nullptr;
    }
    // The tag must be set before runAction, because both the replacement and timelineOf go by it.
    timeline->setTag(kTimelineTag);
    // The engine stops the root's earlier timeline of this tag as this one starts.
    root->runAction(timeline);
    return timeline;
}

std::shared_ptr<engine::ActionTimeline> AnimationResource::timelineOf(const engine::Node::Ptr& root) {
    if (!root) {
        return nullptr;
    }
    // The lookup returns a general action, so one of another type under this tag gives null.
    return std::dynamic_pointer_cast<engine::ActionTimeline>(root->getActionByTag(kTimelineTag));
}

} // namespace app
