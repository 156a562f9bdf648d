/*
 * Holds a picture and a percentage for a bar. The widget takes the picture's size on loading
 * unless a size was set explicitly.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

std::shared_ptr<LoadingBar> LoadingBar::create(const std::string& picture, double percent, bool frame) {
    auto b = std::make_shared<LoadingBar>();
    if (!picture.empty()) b->loadTexture(picture, frame);
    b->setPercent(percent);
    return b;
}

std::string LoadingBar::describeDetail() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "percent=%g", percent_);
    return picture_.empty() ? std::string(buf) : picture_.describe() + " " + buf;
}

void LoadingBar::loadTexture(const std::string& name, bool frame) {
    picture_ = {name, frame};
    // The override below would set sizeFixed_, so the base version is called.
    if (!sizeFixed_) Widget::setContentSize(picture_.size());
}

// NaN is tested first, because its comparisons are all false and clamp would let it through.
void LoadingBar::setPercent(double percent) { percent_ = std::isnan(percent) ? 0.0 : std::clamp(percent, 0.0, 100.0); }

void LoadingBar::setContentSize(const Size& s) {
    sizeFixed_ = true;
    Widget::setContentSize(s);
}

}  // namespace engine
