/*
 * Keeps a picture reference and the widget's size in step. Loading resizes the widget to the
 * picture until an explicit size is set; later loads then leave the size alone.
 */
#include "engine/ui/ImageView.h"

namespace engine {

std::shared_ptr<ImageView> ImageView::create(const std::string& name, bool frame) {
    auto v = std::make_shared<ImageView>();
    if (!name.empty()) v->loadTexture(name, frame);
    return v;
}

std::string ImageView::describeDetail() const {
    std::string d = picture_.empty() ? std::string() : picture_.describe();
    std::string base = Widget::describeDetail();
    if (!base.empty()) d += d.empty() ? base : " " + base;
    return d;
}

void ImageView::loadTexture(const std::string& name, bool frame) {
    picture_ = {name, frame};
    // Calls the base version, because the override below would mark the size as fixed and stop
    // later pictures from resizing the widget.
    if (!sizeFixed_) Widget::setContentSize(picture_.size());
}

void ImageView::setContentSize(const Size& s) {
    sizeFixed_ = true;
    Widget::setContentSize(s);
}

void ImageView::ignoreContentAdaptWithSize(bool ignore) {
    sizeFixed_ = !ignore;
    if (ignore) Widget::setContentSize(picture_.size());
}

}  // namespace engine
