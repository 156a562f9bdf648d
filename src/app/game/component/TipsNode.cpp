/*
 * Builds a tip from a background and a line of text and hands it to a layer that makes it rise.
 * showText and showMarkup differ only in how the string is read. present queues the tip while it
 * is still empty and fills in text and height afterwards.
 */
#include "app/game/component/TipsNode.h"

#include "app/base/Debug.h"
#include "app/framework/view/LayoutParts.h"
#include "app/game/component/TopLayer.h"

namespace app {

std::shared_ptr<TipsNode> TipsNode::create() { return std::make_shared<TipsNode>(); }

void TipsNode::showText(const std::string& txt, std::optional<engine::Color3> color) { createLabel(txt, color); }

void TipsNode::showMarkup(const std::string& markup, std::optional<engine::Color3> color) {
    createLabel(markup, color, true);
}

void TipsNode::createLabel(const std::string& txt, std::optional<engine::Color3> defaultColor, bool markup) {
    mTextBgSpr = LayoutParts::takeAs<engine::Sprite>(kLayout, "mTextBgSpr");
    // When the layout yields no such picture, a sprite made from the background file and sized 600
    // by 56 takes its place.
    if (!mTextBgSpr) {
        mTextBgSpr = engine::Sprite::create(kBackground);
        mTextBgSpr->setContentSize({600, 56});
    }
    mTextBgSpr->setAnchorPoint({0.5, 0.5});
    mTextBgSpr->setPosition(0, 0);
    addChild(mTextBgSpr);

    mTextLabel = MarkupRichText::create();
    mTextLabel->setAnchorPoint({0.5, 0.5});
    mTextLabel->setPosition(0, 3);
    mTextLabel->setDefaultFontSize(kFontSize);
    mTextLabel->setDefaultFontColor(defaultColor.value_or(kDefaultColor));
    if (markup) {
        mTextLabel->setString(txt);
    } else {
        mTextLabel->setPlainString(txt);
    }
    addChild(mTextLabel);
}

void TipsNode::present(const engine::Node::Ptr& topLayer, const std::string& text) {
    if (!topLayer) {
        return;
    }
    auto tip = create();
    if (auto queue = std::dynamic_pointer_cast<TopLayer>(topLayer)) {
        queue->addTips(tip);
    } else {
        // A scene built without the tip queue still shows the tip, at once.
        TopLayer::placeTip(*topLayer, tip);
        TopLayer::rise(*tip);
    }
    tip->showText(text);
    // This must follow the queuing, since placeTip sets both coordinates and would overwrite the
    // height. The rise is relative, so the tip goes from 400 to 550.
    tip->setPositionY(kShowTipsY);
}

} // namespace app
