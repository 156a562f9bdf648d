#pragma once
// A run of text in one colour, opacity, font and size.

#include "qz/QZRichElement.h"

#include <memory>
#include <string>

namespace qz {

class QZRichElementText : public QZRichElement {
public:
    // A size of 0 or less takes the engine's default text size.
    static std::shared_ptr<QZRichElementText> create(int tag, const engine::Color3& color, int opacity,
                                                     const std::string& text, const std::string& fontName,
                                                     double fontSize);
    const std::string& getText() const { return element().text; }

private:
    using QZRichElement::QZRichElement;
};

}  // namespace qz
