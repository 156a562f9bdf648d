/*
 * Builds a text run by clamping the opacity, so that -5 becomes 0, and wrapping the engine's text
 * element; the other values pass through unchanged.
 */
#include "qz/QZRichElementText.h"

namespace qz {

std::shared_ptr<QZRichElementText> QZRichElementText::create(int tag, const engine::Color3& color, int opacity,
                                                             const std::string& text, const std::string& fontName,
                                                             double fontSize) {
    return std::shared_ptr<QZRichElementText>(new QZRichElementText(
        engine::RichElement::makeText(tag, color, opacityOf(opacity), text, fontName, fontSize)));
}

}  // namespace qz
