#include "app/game/ui/lobby_cell/view/AdCell.h"

#include "app/game/ResourceManager.h"
#include "engine/ui/Button.h"

namespace app {

void AdCell::setConf(const core::Value& conf) { conf_ = conf; }

void AdCell::onCreate() {
    if (mCreated) return;
    mCreated = true;
    auto button = std::dynamic_pointer_cast<engine::Button>(getNode("adCoinBtn"));
    if (button) {
        button->setTouchEnabled(true);
        // The button hands every touch up to the carousel's page view, so a
        // drag from a cell turns the offers; swallowing keeps the same drag
        // from turning the lobby's pages underneath as well.
        button->setPropagateTouchEvents(true);
        button->setSwallowTouches(true);
        const std::string icon = conf_.isRecord() ? conf_.getString("icon") : std::string();
        if (!icon.empty()) ResourceManager::loadButtonTexture(button, icon, icon, icon);
    }
    fill();
}

void AdCell::onAdCoinCallback(const engine::Widget::Ptr& sender, engine::TouchEventType phase) {
    if (!sender) return;
    switch (phase) {
    case engine::TouchEventType::Began:
        beganPos = sender->getTouchBeganPosition();
        mPressed = true;
        return;
    case engine::TouchEventType::Ended: {
        if (!mPressed) return;
        mPressed = false;
        const engine::Vec2 moved = sender->getTouchEndPosition() - beganPos;
        if (moved.x * moved.x + moved.y * moved.y > kTapDistanceSquared) return;
        handlerAd();
        return;
    }
    case engine::TouchEventType::Canceled:
        mPressed = false;
        return;
    default:
        return;
    }
}

} // namespace app
