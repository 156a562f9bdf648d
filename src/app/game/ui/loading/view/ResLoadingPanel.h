#pragma once
// ResLoadingPanel: the machine loading screen's view ("loading/
// ResLoadingLayer.csb"): the machine's logo ("logo_2", the `icon` of its
// dict_machine row), the percentage ("txt_percent") and a progress bar with
// its frame ("LoadingBar_1", "loading_jindutiao1_1"), which stay hidden.

#include "app/framework/view/BasePanel.h"
#include "core/Value.h"
#include "engine/scene/Node.h"

namespace app {

class ResLoadingPanel : public BasePanel {
public:
    static constexpr PanelResource<ResLoadingPanel> RESOURCE_FILENAME{"loading/ResLoadingLayer.csb"};

    // "loading...%d%%" with the percent's whole part (42.7 shows 42).
    void refreshPercent(double percent);
    static std::string percentText(double percent);

    // The machine's dict_machine row, absent when it has none.
    core::Value conf;

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    engine::Node::Ptr txtPercent_;
    engine::Node::Ptr logo_;
    engine::Node::Ptr loadingBar_;
    engine::Node::Ptr barFrame_;
};

} // namespace app
