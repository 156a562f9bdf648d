#pragma once
// TextBMFont: a label that the layout gives a bitmap font. No bitmap fonts
// ship with the game, so it is drawn with a TTF face at the layout's size;
// the font file name is kept for when the art arrives.

#include "engine/ui/Text.h"

namespace engine {

class TextBMFont : public Text {
public:
    TextBMFont() = default;
    static std::shared_ptr<TextBMFont> create(const std::string& text = {}, const std::string& fntFile = {},
                                              double fontSize = kDefaultFontSize);
    std::string kindName() const override { return "TextBMFont"; }

    void setFntFile(const std::string& file) { fntFile_ = file; }
    const std::string& getFntFile() const { return fntFile_; }

private:
    std::string fntFile_;
};

}  // namespace engine
