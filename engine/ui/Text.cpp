/*
 * Keeps a label's wrapped lines and content size in step with its string, font and area: each
 * setter here stores its value and calls relayout.
 */
#include "engine/ui/Text.h"

#include "engine/ui/TextMetrics.h"

#include <algorithm>

namespace engine {

std::shared_ptr<Text> Text::create(const std::string& text, const std::string& font, double fontSize) {
    auto t = std::make_shared<Text>();
    // Font and size are written directly so that setString lays the text out once, with everything
    // in place.
    t->font_ = font;
    t->fontSize_ = fontSize > 0 ? fontSize : kDefaultFontSize;
    t->setString(text);
    return t;
}

void Text::setString(const std::string& text) {
    text_ = text;
    relayout();
}

std::size_t Text::getStringLength() const { return TextMetrics::codePoints(text_); }

void Text::setFontName(const std::string& font) {
    font_ = font;
    relayout();
}

void Text::setFontSize(double size) {
    fontSize_ = size > 0 ? size : kDefaultFontSize;
    relayout();
}

void Text::setTextAreaSize(const Size& size) {
    // Negative sizes become 0, which means no limit on that axis.
    area_ = {std::max(0.0, size.width), std::max(0.0, size.height)};
    relayout();
}

void Text::relayout() {
    lines_ = TextMetrics::wrap(text_, font_, fontSize_, area_.width);
    double width = 0;
    for (const auto& l : lines_) width = std::max(width, TextMetrics::measure(l, font_, fontSize_).width);
    // Each line takes 1.2 times the font size: three lines at 20 are 72 high.
    const double height = static_cast<double>(lines_.size()) * fontSize_ * 1.2;
    Widget::setContentSize({area_.width > 0 ? area_.width : width, area_.height > 0 ? area_.height : height});
}

}  // namespace engine
