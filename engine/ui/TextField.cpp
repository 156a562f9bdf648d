/*
 * Edits a line of text and routes keyboard input to whichever field holds the focus. The focus is
 * one weak pointer shared by all fields: attachWithIME and detachWithIME change it and report the
 * change, and the static dispatch functions look it up through focusedField. Text set or typed
 * passes through limited.
 */
#include "engine/ui/TextField.h"

#include "engine/ui/TextMetrics.h"

namespace engine {

namespace {
// Weak, so having the focus does not keep a field alive; a destroyed field simply reads as no
// focus.
std::weak_ptr<TextField>& focus() {
    static std::weak_ptr<TextField> f;
    return f;
}
}  // namespace

std::shared_ptr<TextField> TextField::create(const std::string& placeholder, const std::string& font,
                                             double fontSize) {
    auto f = std::make_shared<TextField>();
    f->placeholder_ = placeholder;
    f->font_ = font;
    f->setFontSize(fontSize);
    return f;
}

std::string TextField::describeDetail() const {
    std::string d = "placeholder=" + placeholder_;
    if (isFocused()) d += " focused";
    return d;
}

// Counts code points, not bytes, so the limit never cuts a character's UTF-8 sequence. Line breaks
// are dropped without using up the limit.
std::string TextField::limited(const std::string& text) const {
    std::string out;
    std::size_t count = 0;
    for (auto cp : TextMetrics::splitCodePoints(text)) {
        if (cp == "\n" || cp == "\r") continue;  // one line only
        if (maxLengthEnabled_ && maxLength_ > 0 && count >= static_cast<std::size_t>(maxLength_)) break;
        out.append(cp);
        ++count;
    }
    return out;
}

void TextField::setString(const std::string& text) { text_ = limited(text); }

// Zero or less switches the limit off; a positive length switches it on and cuts the present text
// at once.
void TextField::setMaxLength(int length) {
    maxLength_ = length < 0 ? 0 : length;
    maxLengthEnabled_ = maxLength_ > 0;
    text_ = limited(text_);
}

std::string TextField::getDisplayedText() const {
    if (text_.empty()) return placeholder_;
    if (!password_) return text_;
    // One asterisk per code point, so a two-byte letter shows as one.
    return std::string(TextMetrics::codePoints(text_), '*');
}

void TextField::fire(TextFieldEventType type) {
    if (!eventCallback_) return;
    auto cb = eventCallback_;
    auto self = selfPtr();
    callGuarded("text field listener", [&] { cb(self, type); });
}

bool TextField::isFocused() const { return focus().lock().get() == this; }

void TextField::attachWithIME() {
    if (isFocused()) return;
    // The old field lets go first, so its detach event comes before the new field's attach event.
    if (auto other = focus().lock()) other->detachWithIME();
    focus() = std::static_pointer_cast<TextField>(shared_from_this());
    fire(TextFieldEventType::AttachWithIME);
}

void TextField::detachWithIME() {
    if (!isFocused()) return;
    // Cleared before the event, so the listener already sees the field unfocused.
    focus().reset();
    fire(TextFieldEventType::DetachWithIME);
}

void TextField::onClicked() { attachWithIME(); }

void TextField::onExit() { detachWithIME(); }

void TextField::insertText(const std::string& utf8) {
    const std::string before = text_;
    text_ = limited(text_ + utf8);
    // No event when nothing was added, as with a full field or a lone line break.
    if (text_ != before) fire(TextFieldEventType::InsertText);
}

void TextField::deleteBackward() {
    if (text_.empty()) return;
    auto cps = TextMetrics::splitCodePoints(text_);
    // Removes the whole last code point, which may be several bytes.
    text_.resize(text_.size() - cps.back().size());
    fire(TextFieldEventType::DeleteBackward);
}

std::shared_ptr<TextField> TextField::focusedField() {
    auto f = focus().lock();
    // A field that is no longer running loses the focus here without a detach event.
    if (f && !f->isRunning()) {
        focus().reset();
        return nullptr;
    }
    return f;
}

bool TextField::dispatchInsertText(const std::string& utf8) {
    auto f = focusedField();
    if (!f || !f->isEnabled()) return false;
    f->insertText(utf8);
    return true;
}

bool TextField::dispatchDeleteBackward() {
    auto f = focusedField();
    if (!f || !f->isEnabled()) return false;
    f->deleteBackward();
    return true;
}

// Unlike typing and deleting, this also works on a disabled field, so it can still give up the
// focus.
bool TextField::dispatchConfirm() {
    auto f = focusedField();
    if (!f) return false;
    f->detachWithIME();
    return true;
}

}  // namespace engine
