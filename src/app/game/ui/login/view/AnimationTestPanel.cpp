#include "app/game/ui/login/view/AnimationTestPanel.h"

#include "app/base/Debug.h"
#include "app/framework/view/BackGroundPanel.h"
#include "app/framework/view/UILoader.h"
#include "app/data/ConfigDataCenter.h"
#include "app/game/component/AnimationNode.h"
#include "app/game/ResourceManager.h"
#include "app/game/ui/login/view/LoginPanel.h"

#include <exception>

namespace app {

void AnimationTestPanel::onCreate() {
    mUsername = std::dynamic_pointer_cast<engine::TextField>(UILoader::seekNodeByName(getResourceNode(), "username"));
    placeCloseButton();
}

void AnimationTestPanel::placeCloseButton() {
    auto mark = getNode("close_place");
    auto control = getControl();
    if (!mark || !mark->getParent() || !getParent() || !control)
        return;
    // The frame of this popup is the one its control placed beside it.
    std::shared_ptr<BackGroundPanel> frame;
    for (const auto& child : getParent()->getChildren()) {
        auto candidate = std::dynamic_pointer_cast<BackGroundPanel>(child);
        if (candidate && candidate->control() == control)
            frame = candidate;
    }
    if (!frame || !frame->closeBtn || frame->closeBtn->getParent() != frame.get())
        return;
    // The button moves into the dialog (drawn and touched above its
    // background), keeping the frame's handler: it still closes the popup.
    auto button = frame->closeBtn;
    button->removeFromParent();
    button->setPosition(mark->getPosition());
    mark->getParent()->addChild(button, mark->getLocalZOrder());
}

std::optional<std::int64_t> AnimationTestPanel::getAnimationID() const {
    auto field = mUsername.lock();
    if (!field)
        return std::nullopt;
    return LoginPanel::parseNumber(field->getString());
}

void AnimationTestPanel::onPlayClick(const engine::Widget::Ptr&) {
    auto id = getAnimationID();
    auto root = getResourceNode();
    if (!id || !root)
        return;
    // An id the animation table does not have plays nothing.
    if (ConfigDataCenter::getData("dict_animation", core::Value(AnimationNode::rowKey(*id, 1))).isAbsent()) {
        Debug::log("AnimationTestPanel: no animation %d.", *id);
        return;
    }
    engine::Node::Ptr node;
    try {
        node = ResourceManager::createAnimationNode(*id);
    } catch (const std::exception& e) {
        // A row whose layout does not load plays nothing.
        Debug::logError("AnimationTest: animation %d: %s", *id, e.what());
    }
    if (!node) {
        Debug::log("AnimationTestPanel: no animation %d.", *id);
        return;
    }
    const auto size = root->getContentSize();
    node->setPosition(size.width / 2, size.height / 2);
    root->addChild(node);
}

} // namespace app
