#pragma once
// One tip: a short line of text on a small background picture, queued on
// the scene's top layer (TopLayer) to rise and fade.
//
// The text is shown as it is: a tip's text often comes from the server (an
// error's description), so it is never read as rich-text markup. A caller
// that means markup uses showMarkup.

#include "app/framework/view/MarkupRichText.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <memory>
#include <optional>
#include <string>

namespace app {

class TipsNode : public engine::Node {
public:
    static constexpr const char* kLayout = "common/TipsNode";
    static constexpr const char* kBackground = "public/tips_bg.png";
    static constexpr double kFontSize = 24;
    static constexpr engine::Color3 kDefaultColor{252, 255, 0};
    static constexpr double kShowTipsY = 400;

    TipsNode() = default;
    static std::shared_ptr<TipsNode> create();
    std::string kindName() const override { return "TipsNode"; }

    void showText(const std::string& txt, std::optional<engine::Color3> color = std::nullopt);
    void showMarkup(const std::string& markup, std::optional<engine::Color3> color = std::nullopt);
    // Builds the background and the text line; once per tip.
    void createLabel(const std::string& txt, std::optional<engine::Color3> defaultColor, bool markup = false);

    // What Command::showTips does with a text: a new tip queued on the top
    // layer, its text filled in, its height set to 400.
    static void present(const engine::Node::Ptr& topLayer, const std::string& text);

    std::shared_ptr<engine::Sprite> mTextBgSpr;
    std::shared_ptr<MarkupRichText> mTextLabel;
};

} // namespace app
