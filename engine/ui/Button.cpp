/*
 * Keeps three faces and a title label made on demand, and picks the face to draw from the enabled
 * and highlighted states. The normal face sets the size until sizeFixed_ is set by an explicit
 * size. The size changes made here end in placeTitle, which keeps the title in the middle.
 */
#include "engine/ui/Button.h"

#include "engine/ui/Text.h"

namespace engine {

Button::Button() { setTouchEnabled(true); }

std::shared_ptr<Button> Button::create(const std::string& normal, const std::string& pressed,
                                       const std::string& disabled, bool frames) {
    auto b = std::make_shared<Button>();
    b->loadTextures(normal, pressed, disabled, frames);
    return b;
}

std::optional<std::string> Button::describeText() const {
    // No title yet means no text at all; a title set to "" gives an empty text instead.
    if (!title_) return std::nullopt;
    return title_->getString();
}

std::string Button::describeDetail() const {
    std::string d = normal_.empty() ? std::string() : normal_.describe();
    std::string base = Widget::describeDetail();
    if (!base.empty()) d += d.empty() ? base : " " + base;
    return d;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          bool frames) {
    loadTextureNormal(normal, frames);
    loadTexturePressed(pressed, frames);
    loadTextureDisabled(disabled, frames);
}

void Button::loadTextureNormal(const std::string& name, bool frame) {
    // The face must be stored before adaptSize measures it. The other two faces never change the
    // size.
    normal_ = {name, frame};
    adaptSize();
}
void Button::loadTexturePressed(const std::string& name, bool frame) { pressed_ = {name, frame}; }
void Button::loadTextureDisabled(const std::string& name, bool frame) { disabled_ = {name, frame}; }

const Picture& Button::getCurrentFace() const {
    // Disabled comes first, but without a disabled picture the button goes on to the pressed test
    // and then the normal face.
    if (!isEnabled() && !disabled_.empty()) return disabled_;
    if (isHighlighted() && !pressed_.empty()) return pressed_;
    return normal_;
}

void Button::setContentSize(const Size& s) {
    sizeFixed_ = true;
    Widget::setContentSize(s);
    placeTitle();
}

void Button::ignoreContentAdaptWithSize(bool ignore) {
    // Passing false freezes the present size; passing true measures the normal face again at once.
    sizeFixed_ = !ignore;
    adaptSize();
}

void Button::adaptSize() {
    if (sizeFixed_) return;
    // Calls the base class directly, as the override here would set sizeFixed_ and later faces
    // would no longer resize the button.
    Widget::setContentSize(normal_.size());
    placeTitle();
}

std::shared_ptr<Text> Button::getTitleRenderer() {
    if (!title_) {
        title_ = Text::create("", "", 0);
        title_->setAnchorPoint({0.5, 0.5});
        addChild(title_, 1);
        placeTitle();
    }
    return title_;
}

void Button::placeTitle() {
    // With the anchor in its middle, the title of a 100 by 50 button goes to (50, 25).
    if (title_) title_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
}

void Button::setTitleText(const std::string& text) { getTitleRenderer()->setString(text); }
std::string Button::getTitleText() const { return title_ ? title_->getString() : std::string(); }
void Button::setTitleFontName(const std::string& font) { getTitleRenderer()->setFontName(font); }
void Button::setTitleFontSize(double size) { getTitleRenderer()->setFontSize(size); }
void Button::setTitleColor(const Color3& color) { getTitleRenderer()->setTextColor(color); }

}  // namespace engine
