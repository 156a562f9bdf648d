#include "app/game/ui/login/view/AnimationTestPanel.h"

#include "app/base/Debug.h"
#include "app/framework/view/BackGroundPanel.h"
#include "app/framework/view/UILoader.h"
#include "app/game/ui/login/control/LoginHooks.h"
#include "app/game/ui/login/view/LoginPanel.h"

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
    auto& hooks = LoginHooks::current();
    engine::Node::Ptr node = hooks.createAnimationNode ? hooks.createAnimationNode(*id) : nullptr;
    if (!node) {
        Debug::log("AnimationTestPanel: no animation %d.", *id);
        return;
    }
    const auto size = root->getContentSize();
    node->setPosition(size.width / 2, size.height / 2);
    root->addChild(node);
}

} // namespace app
