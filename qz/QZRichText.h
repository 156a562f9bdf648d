#pragma once
// The rich-text widget the game's markup fills: the engine's rich text taking
// the bridge's element objects. With content adaption off and a width set,
// lines wrap at that width.

#include "engine/ui/RichText.h"

#include <memory>

namespace qz {

class QZRichElement;

class QZRichText : public engine::RichText {
public:
    static std::shared_ptr<QZRichText> create();
    std::string kindName() const override { return "QZRichText"; }

    using engine::RichText::pushBackElement;
    // A missing element is logged and skipped.
    void pushBackElement(const std::shared_ptr<QZRichElement>& element);
};

}  // namespace qz
