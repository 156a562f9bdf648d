#pragma once
// UnityAdsPanel: the video reward popup's content. "goldLabel" shows the
// reward the video pays at the player's level when the popup opens: 5 % of
// coins1 of the level's user_level row, rounded down to whole coins, comma
// grouped (a level without a row shows 0). The server decides and credits
// the real amount; this one is for display.
//
// OK (onClickOkCallback) claims the reward once; the control hands it back
// (enableOk) when a claim has to be tried again.

#include "app/framework/view/BasePanel.h"
#include "engine/ui/Widget.h"

#include <cstdint>
#include <memory>

namespace app {

class UnityAdsPanel : public BasePanel {
public:
    static constexpr PanelResource<UnityAdsPanel> RESOURCE_FILENAME{"unityads/UnityAdsLayer.csb"};
    static void bindableHandlers(PanelHandlers& h) {
        BasePanel::bindableHandlers(h);
        h.add("onClickOkCallback", &UnityAdsPanel::onClickOkCallback);
    }

    // The reward shown at a player level.
    static std::int64_t rewardAt(std::int64_t level);

    void onClickOkCallback(const engine::Widget::Ptr& sender);
    void flyCoinsView();
    void enableOk() { isClick = false; }
    bool isClicked() const { return isClick; }

protected:
    void onCreate() override;
    void onDestroy() override {}

private:
    std::weak_ptr<engine::Node> mTxtGold;
    bool isClick = false;
};

} // namespace app
