/*
 * Builds the check screen from a layout and switches it between two looks: a progress bar with a
 * percentage, or a text without the bar. The constructor looks the nodes up once, and later calls
 * work on those stored pointers, skipping the ones that are null. refreshLoadingBar() and
 * showTips() both set touched_, which tells onEnter() to leave the screen as it is. The retry
 * callback is held until a tap consumes it, hideRetry() drops it or another showRetry() replaces
 * it.
 */
#include "init/CheckVersionLayer.h"

#include "app/base/Debug.h"
#include "app/ext/string.h"
#include "app/framework/view/UILoader.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

namespace app {

CheckVersionLayer::CheckVersionLayer() {
    setName("CheckVersionLayer");
    const engine::Size win = engine::Director::getInstance().getWinSize();
    root_ = UILoader::load(kLayout);
    if (!root_) {
        Debug::logError("CheckVersionLayer: cannot load %s", kLayout);
        setContentSize(win);
    } else {
        setContentSize(root_->getContentSize());
        // Centre on centre; a layer root is placed by its corner whatever its
        // anchor says.
        root_->setAnchorPoint({0.5, 0.5});
        // Both branches lay the layout over this layer's own area: with a 1136 x 640 layout, a
        // root placed by its corner goes to 0,0 and one placed by its centre to 568,320.
        if (root_->isIgnoreAnchorPointForPosition()) {
            root_->setPosition(0, 0);
        } else {
            root_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
        }
        addChild(root_);
        barBackground_ = seekNodeByName(root_, "loading_jindutiao1_1");
        // The cast gives null for a missing node and for a node of another type alike, so later
        // uses test the pointer first.
        bar_ = std::dynamic_pointer_cast<engine::LoadingBar>(seekNodeByName(root_, "LoadingBar_1"));
        text_ = std::dynamic_pointer_cast<engine::Text>(seekNodeByName(root_, "txt_percent"));
        retry_ = std::dynamic_pointer_cast<engine::Button>(seekNodeByName(root_, "btn_retry"));
        if (text_) {
            text_->setString(kCheckingText);
        }
    }
    setAnchorPoint({0.5, 0.5});
    setPosition(win.width / 2, win.height / 2);
    if (retry_) {
        retry_->setVisible(false);
        // The button lives inside this layer's tree, so the layer outlives
        // every tap the button can get.
        retry_->addClickEventListener([this](const engine::Widget::Ptr&) {
            if (!retry_ || !retry_->isVisible() || !onRetry_) {
                return;
            }
            // The callback is moved out and the button hidden before the call, so a retry that
            // fails at once can call showRetry() again without its new callback or visible button
            // being undone here.
            auto retry = std::move(onRetry_);
            onRetry_ = nullptr;
            retry_->setVisible(false);
            retry();
        });
    }
}

std::shared_ptr<CheckVersionLayer> CheckVersionLayer::create() { return std::make_shared<CheckVersionLayer>(); }

void CheckVersionLayer::onEnter() {
    engine::Widget::onEnter();
    if (!touched_) {
        setBarShown(false);
        if (bar_) {
            bar_->setPercent(0);
        }
    }
}

void CheckVersionLayer::onExit() { engine::Widget::onExit(); }

void CheckVersionLayer::setBarShown(bool shown) {
    if (barBackground_) {
        barBackground_->setVisible(shown);
    }
    if (bar_) {
        bar_->setVisible(shown);
    }
}

void CheckVersionLayer::refreshLoadingBar(double percent) {
    touched_ = true;
    setBarShown(true);
    if (bar_) {
        bar_->setPercent(percent);
    }
    if (text_) {
        text_->setString(string::format("%.2f%%", percent));
    }
}

void CheckVersionLayer::showTips(const std::string& text) {
    touched_ = true;
    setBarShown(false);
    if (text_) {
        text_->setString(text);
    }
}

void CheckVersionLayer::showRetry(std::function<void()> onRetry) {
    // Stored even when the layout has no button; no tap can reach it then.
    onRetry_ = std::move(onRetry);
    if (retry_) {
        retry_->setVisible(true);
    }
}

void CheckVersionLayer::hideRetry() {
    onRetry_ = nullptr;
    if (retry_) {
        retry_->setVisible(false);
    }
}

bool CheckVersionLayer::isRetryShown() const { return retry_ && retry_->isVisible(); }

engine::Node::Ptr CheckVersionLayer::seekNodeByName(const engine::Node::Ptr& root, std::string_view name) {
    return UILoader::seekNodeByName(root, name);
}

std::string CheckVersionLayer::text() const { return text_ ? text_->getString() : std::string(); }
double CheckVersionLayer::percent() const { return bar_ ? bar_->getPercent() : 0.0; }
bool CheckVersionLayer::isBarShown() const { return bar_ && bar_->isVisible(); }

} // namespace app
