/*
 * Measures the box by its background picture until an explicit size is set, and flips the state on
 * a click before telling the listener.
 */
#include "engine/ui/CheckBox.h"

namespace engine {

std::shared_ptr<CheckBox> CheckBox::create(const std::string& background, const std::string& cross, bool frames) {
    auto c = std::make_shared<CheckBox>();
    c->loadTextures(background, cross, frames);
    return c;
}

std::string CheckBox::describeDetail() const {
    std::string d = selected_ ? "selected" : "cleared";
    std::string base = Widget::describeDetail();
    return base.empty() ? d : d + " " + base;
}

void CheckBox::loadTextures(const std::string& background, const std::string& cross, bool frames) {
    background_ = {background, frames};
    cross_ = {cross, frames};
    // The base call leaves sizeFixed_ unset, so a later background can resize the box again.
    if (!sizeFixed_) Widget::setContentSize(background_.size());
}

void CheckBox::setContentSize(const Size& s) {
    sizeFixed_ = true;
    Widget::setContentSize(s);
}

void CheckBox::onClicked() {
    selected_ = !selected_;
    if (!eventCallback_) return;
    // The listener runs from a copy, so it may replace itself through addEventListener while
    // running. It already sees the new state in isSelected.
    auto cb = eventCallback_;
    auto self = selfPtr();
    callGuarded("check box listener", [&] { cb(self, selected_ ? CheckBoxEventType::Selected : CheckBoxEventType::Unselected); });
}

}  // namespace engine
