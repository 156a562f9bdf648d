#pragma once
// Text: a label in a TTF font (or the platform's default font when none is
// named). It sizes itself to its text unless given a text area; with an area
// width the text wraps at that width.

#include "engine/scene/Color3.h"
#include "engine/ui/Widget.h"

#include <vector>

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Text : public Widget {
public:
    static constexpr double kDefaultFontSize = 20;

    Text() = default;
    static std::shared_ptr<Text> create(const std::string& text = {}, const std::string& font = {},
                                        double fontSize = kDefaultFontSize);
    std::string kindName() const override { return "Text"; }
    std::optional<std::string> describeText() const override { return text_; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    std::size_t getStringLength() const;
    void setFontName(const std::string& font);
    const std::string& getFontName() const { return font_; }
    // 0 or less falls back to the default size.
    void setFontSize(double size);
    double getFontSize() const { return fontSize_; }
    void setTextColor(const Color3& color) { textColor_ = color; }
    const Color3& getTextColor() const { return textColor_; }
    void setTextHorizontalAlignment(TextHAlignment a) { hAlign_ = a; }
    TextHAlignment getTextHorizontalAlignment() const { return hAlign_; }
    void setTextVerticalAlignment(TextVAlignment a) { vAlign_ = a; }
    TextVAlignment getTextVerticalAlignment() const { return vAlign_; }
    // Width 0: no wrapping; height 0: as tall as the wrapped text.
    void setTextAreaSize(const Size& size);
    const Size& getTextAreaSize() const { return area_; }
    // The lines as laid out (for renderers).
    const std::vector<std::string>& getLines() const { return lines_; }

private:
    void relayout();

    std::string text_;
    std::string font_;
    double fontSize_ = kDefaultFontSize;
    Color3 textColor_;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    Size area_;
    std::vector<std::string> lines_{""};
};

}  // namespace engine
