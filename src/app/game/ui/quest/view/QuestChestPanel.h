#pragma once
// QuestChestPanel: the chest popup's panel, built with {starStep} (the
// chest's number). "winLabel" shows the chest's coins, the `bonus` of its
// dict_starbox row, comma grouped and nothing else; the coin flight of the
// payout starts there. The close button ("closeBtn") stays hidden until a
// request has failed.

#include "app/framework/view/BasePanel.h"
#include "app/game/component/CoinsAnimationNode.h"

#include <cstdint>

namespace app {

class QuestChestPanel : public BasePanel {
public:
    static constexpr PanelResource<QuestChestPanel> RESOURCE_FILENAME{"quest/QuestChest.csb"};
    static void bindableHandlers(PanelHandlers& h) {
        BasePanel::bindableHandlers(h);
        h.add("onClickCollectCallback", &QuestChestPanel::onClickCollectCallback);
        h.add("onClickCloseCallback", &QuestChestPanel::onClickCloseCallback);
    }

    void onClickCollectCallback(const engine::Widget::Ptr& sender);
    void onClickCloseCallback(const engine::Widget::Ptr& sender);

    CoinsAnimationNode::Ptr flyCoinsView();
    // The way out after a failed request.
    void offerClose();
    std::int64_t getStarStep() const { return resArgs.getInt("starStep"); }

protected:
    void onCreate() override;
    void onDestroy() override {}
};

} // namespace app
