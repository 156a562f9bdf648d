#include "app/framework/view/BackGroundPanel.h"

#include "app/base/Debug.h"
#include "app/framework/command/Command.h"
#include "app/framework/control/BaseControl.h"
#include "app/framework/util/NodeHelpers.h"
#include "app/framework/view/LayoutParts.h"
#include "engine/action/FadeTo.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/scene/Director.h"
#include "engine/ui/Picture.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace app {

namespace {

// Every handler of the frame is bound as the framework binds clicks: the
// click sound first, then the action unless the touch lock holds.
void bindClick(const engine::Widget::Ptr& widget, std::function<void(const engine::Widget::Ptr&)> action) {
    Command::registerClickEvent(widget, [action = std::move(action)](const engine::Widget::Ptr& sender) {
        try {
            action(sender);
        } catch (const std::exception& e) {
            Debug::logError("BackGroundPanel: %s", e.what());
        }
    });
}

} // namespace

BackGroundPanel::Options BackGroundPanel::Options::from(const core::Value& record) {
    Options o;
    o.bgSpr = record.getString("bgSpr");
    o.isQuickClose = record.get("isQuickClose").truthy();
    o.isCloseTip = record.get("isCloseTip").truthy();
    const core::Value filter = record.get("isFilter");
    o.isFilter = filter.isAbsent() || CALC_3(filter, true, false);
    const core::Value alpha = record.get("filterAlpha");
    if (alpha.isNumber() && std::isfinite(alpha.asDouble())) {
        o.filterAlpha = std::clamp(alpha.asDouble(), 0.0, 1.0);
    }
    o.isShowCloseBtn = record.get("isShowCloseBtn").truthy();
    o.callBackFun = record.get("callBackFun");
    return o;
}

BackGroundPanel::BackGroundPanel(const std::shared_ptr<BaseControl>& control, const core::Value& options)
    : control_(control), options_(Options::from(options)) {}

std::shared_ptr<BackGroundPanel> BackGroundPanel::create(const std::shared_ptr<BaseControl>& control,
                                                         const core::Value& options) {
    auto panel = std::make_shared<BackGroundPanel>(control, options);
    panel->init();
    return panel;
}

void BackGroundPanel::init() {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    setName(kName);
    setContentSize(win);
    setTouchEnabled(true);
    setSwallowTouches(true);

    bgNode = engine::Node::create();
    bgNode->setPosition(win.width / 2, win.height / 2);
    addChild(bgNode);

    if (!options_.bgSpr.empty()) {
        updateBgSprite(options_.bgSpr);
    } else if (options_.isFilter) {
        const auto opacity = static_cast<std::uint8_t>(std::lround(options_.filterAlpha * 255));
        filterLayer = engine::LayerColor::create(engine::Color3::black(), opacity, win);
        addChild(filterLayer);
    }

    if (options_.isCloseTip) {
        continueTip = LayoutParts::takeAs<engine::Sprite>(kLayout, "pic_continue");
        if (!continueTip) {
            continueTip = engine::Sprite::create(kContinuePicture);
            continueTip->setContentSize({360, 40});
        }
        continueTip->setAnchorPoint({0.5, 0.5});
        continueTip->setPosition(win.width / 2, kContinueY);
        addChild(continueTip);
        continueTip->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeTo::create(1.0, 50), engine::FadeTo::create(1.0, 255))));
    }

    if (options_.isShowCloseBtn) {
        closeBtn = LayoutParts::takeAs<engine::Button>(kLayout, "closeBtn");
        if (!closeBtn) {
            closeBtn = engine::Button::create(kCloseNormal, kClosePressed, kClosePressed);
            if (closeBtn->getContentSize().width <= 0) closeBtn->setContentSize({72, 72});
        }
        closeBtn->setName("closeBtn");
        closeBtn->setAnchorPoint({0.5, 0.5});
        const engine::Size s = closeBtn->getContentSize();
        closeBtn->setPosition(win.width - (s.width / 2 + kCloseMargin), win.height - s.height / 2 - kCloseMargin);
        addChild(closeBtn);
        bindClick(closeBtn, [this](const engine::Widget::Ptr&) { onButtonClick(); });
    }

    auto self = std::static_pointer_cast<engine::Widget>(shared_from_this());
    bindClick(self, [this](const engine::Widget::Ptr& sender) { onPanelClick(sender); });
}

void BackGroundPanel::updateBgSprite(const std::string& path) {
    if (path.empty()) {
        return;
    }
    if (bgSpriteImage) {
        bgSpriteImage->removeFromParent();
        bgSpriteImage.reset();
    }
    const engine::Size win = engine::Director::getInstance().getWinSize();
    bgSpriteImage = engine::Sprite::create(path);
    const engine::Size own = engine::Picture{path, false}.size();
    if (own.width > 0 && own.height > 0) {
        bgSpriteImage->setContentSize(own);
        bgSpriteImage->setScale(std::max(win.width / own.width, win.height / own.height));
    } else {
        // Unknown picture: a placeholder that covers the screen as the picture would.
        bgSpriteImage->setContentSize(win);
    }
    bgSpriteImage->setAnchorPoint({0.5, 0.5});
    bgSpriteImage->setPosition(0, 0);
    bgNode->addChild(bgSpriteImage);
}

void BackGroundPanel::onPanelClick(const engine::Widget::Ptr&) {
    if (!options_.isQuickClose) {
        return;
    }
    auto self = shared_from_this();
    if (options_.callBackFun.isCallback()) {
        options_.callBackFun.call();
        return;
    }
    closeModule();
}

void BackGroundPanel::onButtonClick() {
    // The module's teardown destroys this frame: let go of the picture first,
    // and stay alive until this handler has returned.
    auto self = shared_from_this();
    if (bgSpriteImage) {
        bgSpriteImage->removeFromParent();
        bgSpriteImage.reset();
    }
    closeModule();
}

void BackGroundPanel::closeModule() {
    auto control = control_.lock();
    if (control && !control->isDestroying()) {
        control->removeSelf();
    }
}

} // namespace app
