#pragma once
// A node laid out inline with the text (a picture, a label).

#include "qz/QZRichElement.h"

#include <memory>

namespace qz {

class QZRichElementCustomNode : public QZRichElement {
public:
    // None when `node` is none.
    static std::shared_ptr<QZRichElementCustomNode> create(int tag, const engine::Color3& color, int opacity,
                                                           std::shared_ptr<engine::Node> node);
    const std::shared_ptr<engine::Node>& getNode() const { return element().node; }

private:
    using QZRichElement::QZRichElement;
};

}  // namespace qz
