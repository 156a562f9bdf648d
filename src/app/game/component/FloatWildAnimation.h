#pragma once
// FloatWildAnimation: the floating-wild effect, a panel that stacks a
// still background picture, a looping background animation and the
// looping wild animation in its layout's two holders ("panel_bg_ani" and
// "panel_ani"). A holder the layout lacks is logged and left out.

#include "app/framework/view/BasePanel.h"
#include "app/framework/view/PanelResource.h"

#include <memory>

namespace app {

class FloatWildAnimation : public BasePanel {
public:
    using Ptr = std::shared_ptr<FloatWildAnimation>;

    static constexpr PanelResource<FloatWildAnimation> RESOURCE_FILENAME{"animation/ani_float_wild/FloatWildAniNode1.csb"};
    static constexpr const char* kBackgroundAtlas = "animation/ani_float_wild_bg/ani_float_wild_bg.plist";
    static constexpr const char* kBackgroundFrame = "float_wild_bg0026.png";
    static constexpr const char* kBackgroundLayout = "animation/ani_float_wild_bg/FloatWildBgAniNode.csb";
    static constexpr const char* kWildLayout = "animation/ani_float_wild/FloatWildAniNode.csb";

    // Builds the panel and its content; throws std::runtime_error when one
    // of its layouts does not load.
    static Ptr create();

    std::string kindName() const override { return "FloatWildAnimation"; }

protected:
    void destroy() override {}

private:
    void build();
};

} // namespace app
