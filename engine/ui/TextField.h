#pragma once
// TextField: one line of editable text with a placeholder and an optional
// length limit (in characters). A tap focuses it; while focused it receives
// the keyboard's text from the window (dispatchInsertText and friends). One
// field has the focus at a time; leaving the screen gives it up.

#include "engine/scene/Color3.h"
#include "engine/ui/Widget.h"

#include <functional>
#include <memory>

namespace engine {

enum class TextFieldEventType { AttachWithIME, DetachWithIME, InsertText, DeleteBackward };

class TextField : public Widget {
public:
    using EventCallback = std::function<void(const Widget::Ptr& sender, TextFieldEventType type)>;

    TextField() { setTouchEnabled(true); }
    static std::shared_ptr<TextField> create(const std::string& placeholder = {}, const std::string& font = {},
                                             double fontSize = 20);
    std::string kindName() const override { return "TextField"; }
    std::optional<std::string> describeText() const override { return text_; }
    std::string describeDetail() const override;

    // Trimmed to one line and to the length limit.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // What to draw: the placeholder when empty, dots for a password.
    std::string getDisplayedText() const;
    void setPlaceHolder(const std::string& text) { placeholder_ = text; }
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setMaxLengthEnabled(bool on) { maxLengthEnabled_ = on; }
    bool isMaxLengthEnabled() const { return maxLengthEnabled_; }
    void setMaxLength(int length);
    int getMaxLength() const { return maxLength_; }
    void setPasswordEnabled(bool on) { password_ = on; }
    bool isPasswordEnabled() const { return password_; }
    void setFontName(const std::string& font) { font_ = font; }
    const std::string& getFontName() const { return font_; }
    void setFontSize(double size) { fontSize_ = size > 0 ? size : 20; }
    double getFontSize() const { return fontSize_; }
    void setTextColor(const Color3& c) { textColor_ = c; }
    const Color3& getTextColor() const { return textColor_; }

    void addEventListener(EventCallback cb) { eventCallback_ = std::move(cb); }

    void attachWithIME();
    void detachWithIME();
    bool isFocused() const;

    // The keyboard, as the window delivers it, goes to the focused field.
    static std::shared_ptr<TextField> focusedField();
    static bool dispatchInsertText(const std::string& utf8);
    static bool dispatchDeleteBackward();
    // Enter: the focused field lets go of the keyboard.
    static bool dispatchConfirm();

    void insertText(const std::string& utf8);
    void deleteBackward();

    void onExit() override;

protected:
    void onClicked() override;

private:
    void fire(TextFieldEventType type);
    std::string limited(const std::string& text) const;

    std::string text_;
    std::string placeholder_;
    std::string font_;
    double fontSize_ = 20;
    Color3 textColor_;
    bool maxLengthEnabled_ = false;
    int maxLength_ = 0;
    bool password_ = false;
    EventCallback eventCallback_;
};

}  // namespace engine
