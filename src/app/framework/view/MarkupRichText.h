#pragma once
// The bridge's rich-text line filled from the markup of RichTextMarkup,
// with default styles for the runs that name none.
//
// Defaults (each unset until given): font colour (white when unset), font
// size (the platform's default label size), font name (the platform's
// default font), outline colour (none) and outline size (1). setString
// writes the fallbacks into the defaults, so they stay set. Once an outline
// colour is set every run becomes a label node (the outline itself is not
// drawn).
//
// setString appends what it reads to what the line already shows; it does
// not replace it. setPlainString appends the text as one run, never read as
// markup: use it for any text that comes from outside the game.

#include "app/framework/view/RichTextMarkup.h"
#include "qz/QZRichText.h"

#include <optional>
#include <string>
#include <string_view>

namespace app {

class MarkupRichText : public qz::QZRichText {
public:
    MarkupRichText() = default;
    static std::shared_ptr<MarkupRichText> create();

    void setDefaultFontColor(const engine::Color3& color) { mDefaultFontColor = color; }
    void setDefaultFontSize(double size) { mDefaultFontSize = size; }
    void setDefaultFontName(const std::string& fontName) { mDefaultFontName = fontName; }
    void setOutLineColor(const engine::Color3& color) { mDefaultOutLineColor = color; }
    void setOutLineSize(double size) { mDefaultOutLineSize = size; }

    void setString(std::string_view content);
    void setPlainString(std::string_view text);
    // Wraps lines at `length`: the content size becomes (length, 0) and stops
    // following the content.
    void setMaxLength(double length);
    void setSize(const engine::Size& size) { setContentSize(size); }

    std::optional<engine::Color3> mDefaultFontColor;
    std::optional<double> mDefaultFontSize;
    std::optional<std::string> mDefaultFontName;
    std::optional<engine::Color3> mDefaultOutLineColor;
    std::optional<double> mDefaultOutLineSize;

private:
    RichStyle fillDefaults();
    void append(const std::vector<RichPiece>& pieces);
};

} // namespace app
