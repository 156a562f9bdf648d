#include "app/framework/view/BasePanel.h"

#include "app/base/Debug.h"
#include "app/framework/command/Command.h"
#include "app/framework/control/BaseControl.h"
#include "app/framework/view/UILoader.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace app {

void BasePanel::construct(BaseControl* control, std::string name, core::Value args,
                          std::string_view resourceFilename, const PanelHandlers* handlers) {
    resArgs = args.isAbsent() ? core::Value::record({{"autoPlay", true}}) : std::move(args);
    if (control) {
        hadControl_ = true;
        control_ = std::static_pointer_cast<BaseControl>(control->weak_from_this().lock());
    }
    name_ = name.empty() ? std::string("BasePanel") : std::move(name);
    setName(name_);
    handlers_ = handlers;
    functions_.clear();

    auto res = resArgs.get("res");
    resourceFilename_ = res.isString() ? res.asString() : std::string(resourceFilename);
    if (!resourceFilename_.empty()) {
        createResoueceNode();
    }
}

void BasePanel::createResoueceNode() {
    if (resourceFilename_.empty()) {
        return;
    }
    if (resourceNode_) {
        resourceNode_->removeFromParent();
        resourceNode_.reset();
    }

    auto root = UILoader::load(resourceFilename_, binder());
    if (!root) {
        throw std::runtime_error("BasePanel:createResoueceNode() - load resouce node from file \"" +
                                 resourceFilename_ + "\" failed");
    }
    root->setAnchorPoint({0, 0});
    addChild(root);
    resourceNode_ = root;
    setContentSize(root->getContentSize());
}

UILoader::BindHandler BasePanel::binder() {
    std::weak_ptr<BasePanel> weak = std::static_pointer_cast<BasePanel>(shared_from_this());
    return [weak](const std::string& callbackName, const std::string& callbackType,
                  const engine::Widget::Ptr& widget) {
        auto panel = weak.lock();
        if (!panel || panel->leftScene_) {
            return;
        }
        panel->onRegisterEvent(callbackName, callbackType, widget);
    };
}

std::shared_ptr<BaseControl> BasePanel::getControl() const {
    return control_.lock();
}

engine::Node::Ptr BasePanel::getNode(std::string_view name) const {
    return resourceNode_ ? UILoader::seekNodeByName(resourceNode_, name) : nullptr;
}

void BasePanel::removeSelf() {
    if (auto control = control_.lock()) {
        control->removeView(this);
        return;
    }
    removeFromParent();
}

void BasePanel::setBackground(const engine::Node::Ptr& node) {
    if (auto old = bg_.lock(); old && old != node) {
        old->removeFromParent();
    }
    bg_ = node;
    if (node && node->getParent() != this) {
        addChild(node, -1);
    }
}

bool BasePanel::hasHandler(std::string_view name) const {
    return handlers_ && handlers_->find(name);
}

void BasePanel::onRegisterEvent(const std::string& callbackName, const std::string& callbackType,
                                const engine::Widget::Ptr& widget) {
    if (callbackName.empty() || callbackType.empty() || !hasHandler(callbackName)) {
        return;
    }
    registerEventHandler(widget, callbackType, callbackName);
}

void BasePanel::registerEventHandler(const engine::Widget::Ptr& widget, std::string_view callbackType,
                                     const std::string& callbackName) {
    std::weak_ptr<BasePanel> weak = std::static_pointer_cast<BasePanel>(shared_from_this());
    if (callbackType == "Click") {
        Command::registerClickEvent(widget, [weak, callbackName](const engine::Widget::Ptr& sender) {
            auto panel = weak.lock();
            if (!panel || !panel->handlers_)
                return;
            if (const auto* handler = panel->handlers_->find(callbackName)) {
                handler->call(*panel, sender, engine::TouchEventType::Ended);
            }
        });
        return;
    }
    if (callbackType == "Touch" || callbackType == "Event") {
        const auto* handler = handlers_ ? handlers_->find(callbackName) : nullptr;
        if (!handler) {
            return;
        }
        auto call = handler->call;
        auto listener = [weak, call](const engine::Widget::Ptr& sender, engine::TouchEventType phase) {
            if (auto panel = weak.lock())
                call(*panel, sender, phase);
        };
        if (callbackType == "Touch") {
            Command::registerTouchEvent(widget, listener);
        } else {
            Command::registerCCSEvent(widget, listener);
        }
        return;
    }
    Debug::logError("Can not find callback.");
}

void BasePanel::registerEventHandler(
    const engine::Widget::Ptr& widget, std::string_view callbackType,
    std::function<void(const engine::Widget::Ptr&, engine::TouchEventType)> fn) {
    if (!fn) {
        return;
    }
    if (callbackType == "Click") {
        Command::registerClickEvent(
            widget, [fn](const engine::Widget::Ptr& sender) { fn(sender, engine::TouchEventType::Ended); });
    } else if (callbackType == "Touch") {
        Command::registerTouchEvent(widget, std::move(fn));
    } else if (callbackType == "Event") {
        Command::registerCCSEvent(widget, std::move(fn));
    } else {
        Debug::logError("Can not find callback.");
    }
}

void BasePanel::unregisterEventHandler(const engine::Widget::Ptr& widget) {
    if (widget) {
        widget->addTouchEventListener({});
        widget->addClickEventListener({});
    }
}

// --- Frame queue ----------------------------------------------------------------

void BasePanel::addFunction(QueuedCall handler, const core::Value& args, std::optional<int> index) {
    if (!index) {
        if (functions_.empty()) {
            index = 1;
        } else {
            std::stable_sort(functions_.begin(), functions_.end(),
                             [](const QueuedEntry& a, const QueuedEntry& b) { return a.index < b.index; });
            index = functions_.back().index + 1;
        }
    }
    functions_.push_back({std::move(handler), args.deepCopy(), *index});
}

void BasePanel::clearAndStopFunctions() {
    if (functionsHandler_ != 0) {
        unschedule(functionsHandler_);
        functionsHandler_ = 0;
    }
    functions_.clear();
    finishAllFuncsCallback = nullptr;
}

void BasePanel::setFinishFunctionCallback(std::function<void()> handler) {
    finishAllFuncsCallback = std::move(handler);
}

void BasePanel::exeFunctionsByFrame() {
    // An empty queue still finishes, on the next frame, so a caller waiting
    // for the finish is never left waiting.
    if (functions_.empty() && !finishAllFuncsCallback) {
        return;
    }
    if (functionsHandler_ != 0) {
        unschedule(functionsHandler_);
        functionsHandler_ = 0;
    }
    std::stable_sort(functions_.begin(), functions_.end(),
                     [](const QueuedEntry& a, const QueuedEntry& b) { return a.index < b.index; });
    // Owned by the panel: it stops when the panel goes.
    functionsHandler_ = scheduleUpdate([this](double) { stepFunctions(); });
}

void BasePanel::stepFunctions() {
    if (functions_.empty()) {
        unschedule(functionsHandler_);
        functionsHandler_ = 0;
        functions_.clear();
        auto finish = std::move(finishAllFuncsCallback);
        finishAllFuncsCallback = nullptr;
        if (finish) {
            finish();
        }
        return;
    }
    auto entry = std::move(functions_.front());
    functions_.erase(functions_.begin());
    if (entry.handler) {
        entry.handler(entry.args);
    }
}

// --- Life ---------------------------------------------------------------------------

void BasePanel::runHook(const char* what, void (BasePanel::*hook)()) {
    try {
        (this->*hook)();
    } catch (const std::exception& e) {
        Debug::logError("BasePanel:%s() of %s failed: %s", what, name_, e.what());
    } catch (...) {
        Debug::logError("BasePanel:%s() of %s failed", what, name_);
    }
}

void BasePanel::onEnter() {
    leftScene_ = false;
    runHook("onCreate", &BasePanel::onCreate);
    exeFunctionsByFrame();
}

void BasePanel::onExit() {
    leftScene_ = true;
    unregisterAllEventHandlers();
    clearAndStopFunctions();
    runHook("onDestroy", &BasePanel::onDestroy);
    runHook("destroy", &BasePanel::destroy);
}

} // namespace app
