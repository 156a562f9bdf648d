/*
 * Builds a label through the inherited setters, which lay out the text, and stores the font file
 * name beside it.
 */
#include "engine/ui/TextBMFont.h"

namespace engine {

std::shared_ptr<TextBMFont> TextBMFont::create(const std::string& text, const std::string& fntFile,
                                               double fontSize) {
    auto t = std::make_shared<TextBMFont>();
    t->fntFile_ = fntFile;
    t->setFontSize(fontSize);
    t->setString(text);
    return t;
}

}  // namespace engine
