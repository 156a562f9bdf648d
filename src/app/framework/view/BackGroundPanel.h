#pragma once
// The popup frame: a full-screen widget placed under a popup's panel. It
// takes every touch meant for the screens below, dims them (or shows a
// cover picture), and can close the popup on a tap or through a close
// button at the top-right corner.
//
// Options (a record; each may be absent):
//   bgSpr           picture file shown over the whole screen instead of the dim layer
//   isQuickClose    a tap on the frame closes the popup (or calls callBackFun)
//   isCloseTip      the tap-to-continue hint, fading 255 -> 50 -> 255 for ever
//   isFilter        the black dim layer (only absent or true count as true)
//   filterAlpha     its opacity, 0 to 1, default 0.7 (0 still takes every touch)
//   isShowCloseBtn  the close button, 20 from the top and right edges
//   callBackFun     a callback called instead of closing on a quick-close tap
// Every tap that reaches the frame or its close button plays the click
// sound first, also while the touch lock holds; the lock stops the action.
//
// Closing is always removeSelf of the owning control, which destroys the
// whole popup module with this frame in it; the frame keeps itself (and the
// control) alive until the handler that closed it has returned.

#include "core/Value.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

#include <memory>
#include <string>

namespace app {

class BaseControl;

class BackGroundPanel : public engine::Widget {
public:
    static constexpr const char* kName = "BackGroundPanel";
    static constexpr const char* kLayout = "common/BackGroundPanel";
    static constexpr const char* kCloseNormal = "public/btn_close_n.png";
    static constexpr const char* kClosePressed = "public/btn_close_s.png";
    static constexpr const char* kContinuePicture = "main/res/pic_continue.png";
    static constexpr double kCloseMargin = 20;
    static constexpr double kContinueY = 60;

    struct Options {
        std::string bgSpr;
        bool isQuickClose = false;
        bool isCloseTip = false;
        bool isFilter = true;
        double filterAlpha = 0.7;
        bool isShowCloseBtn = false;
        core::Value callBackFun;

        static Options from(const core::Value& record);
    };

    BackGroundPanel(const std::shared_ptr<BaseControl>& control, const core::Value& options);
    // The frame built at once (constructor, then init).
    static std::shared_ptr<BackGroundPanel> create(const std::shared_ptr<BaseControl>& control,
                                                   const core::Value& options = {});
    std::string kindName() const override { return "BackGroundPanel"; }

    // Replaces the cover picture; an empty path does nothing.
    void updateBgSprite(const std::string& path);
    void init();
    void onPanelClick(const engine::Widget::Ptr& widget);
    void onButtonClick();

    const Options& options() const { return options_; }
    std::shared_ptr<BaseControl> control() const { return control_.lock(); }

    std::weak_ptr<BaseControl> control_;
    std::shared_ptr<engine::Node> bgNode;
    std::shared_ptr<engine::Sprite> bgSpriteImage;
    std::shared_ptr<engine::LayerColor> filterLayer;
    std::shared_ptr<engine::Sprite> continueTip;
    std::shared_ptr<engine::Button> closeBtn;

private:
    void closeModule();

    Options options_;
};

} // namespace app
