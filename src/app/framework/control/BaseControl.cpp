#include "app/framework/control/BaseControl.h"

#include "app/base/Debug.h"
#include "app/framework/command/Command.h"
#include "app/framework/manager/MvcEngine.h"
#include "app/game/util/Notify.h"
#include "qz/ResLoad.h"

#include <exception>

namespace app {

namespace {

// Views placed while the views are being removed (a panel placing another
// from its onDestroy) are removed too, but a chain of them cannot go on for
// ever.
constexpr int kMaxRemovalPasses = 8;

// Modules waiting for their sprite sheets. The native loader has one finish
// handler, which a later preload replaces; so the handler finishes every
// module waiting when the batch ends, not just the last one to ask.
std::vector<std::weak_ptr<IControl>>& waitingForSheets() {
    static std::vector<std::weak_ptr<IControl>> waiting;
    return waiting;
}

void finishWaitingModules() {
    auto waiting = std::move(waitingForSheets());
    waitingForSheets().clear();
    for (const auto& weak : waiting) {
        auto self = std::static_pointer_cast<BaseControl>(weak.lock());
        // A module closed while its sheets were loading builds nothing.
        if (!self || self->isDestroying() || !Command::MvcEngine().isLive(self)) {
            continue;
        }
        self->buildPreloadedView();
    }
}

void takeAway(const engine::Node::Ptr& node) {
    node->stopAllActions();
    node->removeFromParent();
}

} // namespace

void BaseControl::init(const core::Value& argu) {
    Debug::log("BaseControl:init()");
    duplicate = false;
    moduleArgu = argu;
    loadRes.clear();
    views.clear();

    if (!onPreload()) {
        createView(moduleArgu);
        // A control that closed itself while building listens to nothing.
        if (!isDestroying()) {
            addSlot();
        }
        return;
    }

    auto& loader = qz::ResLoad::getInstance();
    for (const auto& path : loadRes) {
        loader.loadSpriteFrame(path, false);
    }
    waitingForSheets().push_back(weak_from_this());
    loader.setLoadFinishHandler(&finishWaitingModules);
    loader.start();
}

void BaseControl::buildPreloadedView() { buildView(); }

void BaseControl::buildView() {
    try {
        createView(moduleArgu);
        if (!isDestroying()) {
            addSlot();
        }
    } catch (const std::exception& e) {
        Debug::logError("BaseControl: the view of %s failed to build: %s", moduleName, e.what());
        Command::MvcEngine().destroyControl(shared_from_this());
    } catch (...) {
        Debug::logError("BaseControl: the view of %s failed to build", moduleName);
        Command::MvcEngine().destroyControl(shared_from_this());
    }
}

bool BaseControl::onPreload() {
    return false;
}
void BaseControl::createView(const core::Value&) {}
void BaseControl::addSlot() {}
void BaseControl::removeSlot() {}

void BaseControl::listenWith(std::string_view eventName,
                             std::function<void(const std::string&, const core::Value&)> listener) {
    slots_ += Notify::subscribe(eventName, std::move(listener));
}

void BaseControl::destroyModule() {
    removeSlot();
    slots_.clear();
    removeAllViews();
    Debug::collectgarbage(moduleName);
}

void BaseControl::addView(const engine::Node::Ptr& node) {
    if (node) {
        views.push_back(node);
    }
}

void BaseControl::removeAllViews() {
    for (int pass = 0; pass < kMaxRemovalPasses && !views.empty(); ++pass) {
        auto placed = std::move(views);
        views.clear();
        for (const auto& weak : placed) {
            if (auto node = weak.lock()) {
                takeAway(node);
            }
        }
    }
    views.clear();
    removePanelLayer();
}

void BaseControl::removeView(const engine::Node* node) {
    if (!node) {
        return;
    }
    for (auto it = views.begin(); it != views.end(); ++it) {
        auto held = it->lock();
        if (held.get() == node) {
            views.erase(it);
            takeAway(held);
            return;
        }
    }
}

std::vector<engine::Node::Ptr> BaseControl::getViews() const {
    std::vector<engine::Node::Ptr> out;
    for (const auto& weak : views) {
        if (auto node = weak.lock()) {
            out.push_back(std::move(node));
        }
    }
    return out;
}

bool BaseControl::hasView(const engine::Node* node) const {
    for (const auto& weak : views) {
        if (node && weak.lock().get() == node) {
            return true;
        }
    }
    return false;
}

} // namespace app
