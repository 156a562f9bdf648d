#pragma once
// Button: normal, pressed and disabled faces (files or sprite frames) and an
// optional title. It takes touches from the start; the pressed face shows
// while the finger is on it. Without an explicit size it measures its normal
// face.

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine {

class Text;

class Button : public Widget {
public:
    Button();
    static std::shared_ptr<Button> create(const std::string& normal = {}, const std::string& pressed = {},
                                          const std::string& disabled = {}, bool frames = false);
    std::string kindName() const override { return "Button"; }
    std::optional<std::string> describeText() const override;
    std::string describeDetail() const override;

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      bool frames = false);
    void loadTextureNormal(const std::string& name, bool frame = false);
    void loadTexturePressed(const std::string& name, bool frame = false);
    void loadTextureDisabled(const std::string& name, bool frame = false);
    const Picture& getNormalFace() const { return normal_; }
    const Picture& getPressedFace() const { return pressed_; }
    const Picture& getDisabledFace() const { return disabled_; }
    // The face to draw now: disabled, pressed (falling back to normal) or normal.
    const Picture& getCurrentFace() const;

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontName(const std::string& font);
    void setTitleFontSize(double size);
    void setTitleColor(const Color3& color);
    // The title label, made on first use.
    std::shared_ptr<Text> getTitleRenderer();

    // A size set here is kept; otherwise the normal face decides.
    void setContentSize(const Size& s) override;
    void ignoreContentAdaptWithSize(bool ignore);

private:
    void adaptSize();
    void placeTitle();

    Picture normal_, pressed_, disabled_;
    std::shared_ptr<Text> title_;
    bool sizeFixed_ = false;
};

}  // namespace engine
