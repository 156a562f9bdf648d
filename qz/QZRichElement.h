#pragma once
// An element made for a QZRichText: the common part of text runs and custom
// nodes.

#include "engine/ui/RichText.h"

namespace qz {

class QZRichElement {
public:
    virtual ~QZRichElement() = default;
    const engine::RichElement& element() const { return element_; }
    int getTag() const { return element_.tag; }

protected:
    explicit QZRichElement(engine::RichElement element) : element_(std::move(element)) {}
    // Opacity as given by callers, kept to 0-255.
    static std::uint8_t opacityOf(int opacity) {
        return static_cast<std::uint8_t>(opacity < 0 ? 0 : opacity > 255 ? 255 : opacity);
    }

private:
    engine::RichElement element_;
};

}  // namespace qz
