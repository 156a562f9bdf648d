#include "app/framework/view/MarkupRichText.h"

#include "engine/asset/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "qz/QZRichElementCustomNode.h"
#include "qz/QZRichElementText.h"

namespace app {

std::shared_ptr<MarkupRichText> MarkupRichText::create() { return std::make_shared<MarkupRichText>(); }

RichStyle MarkupRichText::fillDefaults() {
    if (!mDefaultFontColor) mDefaultFontColor = engine::Color3{255, 255, 255};
    if (!mDefaultFontSize) mDefaultFontSize = engine::Text::kDefaultFontSize;
    if (!mDefaultFontName) mDefaultFontName = std::string();
    if (!mDefaultOutLineSize) mDefaultOutLineSize = 1;
    RichStyle style;
    style.color = *mDefaultFontColor;
    style.fontSize = *mDefaultFontSize;
    style.fontName = *mDefaultFontName;
    style.outlineColor = mDefaultOutLineColor;
    style.outlineSize = *mDefaultOutLineSize;
    return style;
}

void MarkupRichText::setString(std::string_view content) { append(RichTextMarkup::parse(content, fillDefaults())); }

void MarkupRichText::setPlainString(std::string_view text) { append(RichTextMarkup::plain(text, fillDefaults())); }

void MarkupRichText::setMaxLength(double length) {
    ignoreContentAdaptWithSize(false);
    setContentSize({length, 0});
}

void MarkupRichText::append(const std::vector<RichPiece>& pieces) {
    for (const auto& p : pieces) {
        switch (p.kind) {
        case RichPiece::Kind::Text:
            pushBackElement(qz::QZRichElementText::create(p.tag, p.color, p.opacity, p.text, p.fontName, p.fontSize));
            break;
        case RichPiece::Kind::Label: {
            auto label = engine::Text::create(p.text, p.fontName, p.fontSize);
            label->setTextColor(p.color);
            pushBackElement(qz::QZRichElementCustomNode::create(p.tag, engine::Color3::white(), 255, label));
            break;
        }
        case RichPiece::Kind::Image:
            // Only frames of loaded atlases; an unknown frame adds nothing.
            if (!p.text.empty() && engine::SpriteFrameCache::instance().getSpriteFrameByName(p.text)) {
                pushBackElement(qz::QZRichElementCustomNode::create(
                    p.tag, engine::Color3::white(), 255, engine::Sprite::createWithSpriteFrameName(p.text)));
            }
            break;
        }
    }
}

} // namespace app
