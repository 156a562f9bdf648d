#pragma once
// AnimationTestPanel: a text field for an animation id and a play button;
// each press adds one more animation node at the centre of the layout. The
// popup frame's close button moves into the dialog's top-right corner, where
// the layout's "close_place" marks its centre.

#include "app/framework/view/BasePanel.h"
#include "engine/ui/TextField.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace app {

class AnimationTestPanel : public BasePanel {
public:
    static constexpr PanelResource<AnimationTestPanel> RESOURCE_FILENAME{"login/AnimationTestLayer.csb"};

    static void bindableHandlers(PanelHandlers& h) {
        BasePanel::bindableHandlers(h);
        h.add("onPlayClick", &AnimationTestPanel::onPlayClick);
    }

    // The typed id; nothing when the text is not a whole number.
    std::optional<std::int64_t> getAnimationID() const;
    void onPlayClick(const engine::Widget::Ptr& sender);

protected:
    void onCreate() override;
    void onDestroy() override {}

private:
    void placeCloseButton();

    std::weak_ptr<engine::TextField> mUsername;
};

} // namespace app
