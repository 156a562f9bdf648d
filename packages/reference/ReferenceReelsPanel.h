#pragma once
// The reel frame of a reference machine ("reference/ReelsLayer.csb"): a
// frame between the top bar and the control bar, and inside it the area
// the five reels are placed in ("reelArea", five reels 147 apart around
// its centre).

#include "app/framework/view/BasePanel.h"

namespace refpkg {

class ReferenceReelsPanel : public app::BasePanel {
public:
    static constexpr app::PanelResource<ReferenceReelsPanel> RESOURCE_FILENAME{"reference/ReelsLayer.csb"};
    static void bindableHandlers(app::PanelHandlers& h) { app::BasePanel::bindableHandlers(h); }

    engine::Node::Ptr getReelArea() const { return getNode("reelArea"); }

protected:
    void onCreate() override {}
    void onDestroy() override {}
};

} // namespace refpkg
