/*
 * Builds progress displays that can stand in for an existing node. The picture comes from the
 * caller or is read off the node by pictureOf; create loads it, which sets the size, and
 * takePlaceOf then copies the node's placement and look, joins its parent and hides it. The two
 * kinds share this path and differ here only in the type they build.
 */
#include "engine/ui/ProgressNode.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

void ProgressNode::setPercentage(double percent) {
    // Clamping alone would let NaN through, since its comparisons are all false.
    percent_ = std::isnan(percent) ? 0.0 : std::clamp(percent, 0.0, 100.0);
}

Picture ProgressNode::pictureOf(const Node& node) {
    if (auto* sprite = dynamic_cast<const Sprite*>(&node)) {
        switch (sprite->getSource()) {
        case Sprite::Source::File: return {sprite->getFileName(), false};
        case Sprite::Source::Frame: return {sprite->getSpriteFrameName(), true};
        // Leaves the switch only; a sprite without a source ends at the empty picture below.
        case Sprite::Source::None: break;
        }
    }
    if (auto* image = dynamic_cast<const ImageView*>(&node)) return image->getPicture();
    return {};
}

void ProgressNode::loadTexture(const std::string& name, bool frame) {
    picture_ = {name, frame};
    // A missing picture gives a zero size here, which takePlaceOf takes as the sign to use the
    // original's size.
    setContentSize(picture_.size());
}

std::string ProgressNode::describeDetail() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "percent=%g", percent_);
    return picture_.empty() ? std::string(buf) : picture_.describe() + " " + buf;
}

void ProgressNode::takePlaceOf(const std::shared_ptr<Node>& original) {
    setPosition(original->getPosition());
    setAnchorPoint(original->getAnchorPoint());
    setIgnoreAnchorPointForPosition(original->isIgnoreAnchorPointForPosition());
    setScale(original->getScaleX(), original->getScaleY());
    setRotation(original->getRotation());
    setName(original->getName());
    setTag(original->getTag());
    setOpacity(original->getOpacity());
    setColor(original->getColor());
    // A picture whose size is unknown keeps the sprite's measure.
    if (getContentSize().isZero()) setContentSize(original->getContentSize());
    // Taking the original's z-order keeps the drawing level. shared_from_this needs a shared_ptr
    // that already owns this node, so this cannot run from a constructor. An original without a
    // parent leaves the new node unattached.
    if (Node* parent = original->getParent()) parent->addChild(shared_from_this(), original->getLocalZOrder());
    original->setVisible(false);
}

std::shared_ptr<ProgressBar> ProgressBar::create(const Picture& picture) {
    auto p = std::make_shared<ProgressBar>();
    p->loadTexture(picture.name, picture.isFrame);
    return p;
}

std::shared_ptr<ProgressBar> ProgressBar::createInPlaceOf(const std::shared_ptr<Node>& original) {
    // The null test must come before pictureOf, which takes a reference.
    return original ? createInPlaceOf(original, pictureOf(*original)) : nullptr;
}

std::shared_ptr<ProgressBar> ProgressBar::createInPlaceOf(const std::shared_ptr<Node>& original,
                                                          const Picture& picture) {
    if (!original) return nullptr;
    // Loading has to come first: takePlaceOf looks at the size that it sets.
    auto p = create(picture);
    p->takePlaceOf(original);
    return p;
}

std::shared_ptr<RadialProgress> RadialProgress::create(const Picture& picture) {
    auto p = std::make_shared<RadialProgress>();
    p->loadTexture(picture.name, picture.isFrame);
    return p;
}

std::shared_ptr<RadialProgress> RadialProgress::createInPlaceOf(const std::shared_ptr<Node>& original) {
    return original ? createInPlaceOf(original, pictureOf(*original)) : nullptr;
}

std::shared_ptr<RadialProgress> RadialProgress::createInPlaceOf(const std::shared_ptr<Node>& original,
                                                                const Picture& picture) {
    if (!original) return nullptr;
    // As for ProgressBar, the picture's size must be known before the place is taken.
    auto p = create(picture);
    p->takePlaceOf(original);
    return p;
}

}  // namespace engine
