#pragma once
// LevelupPanel: the level-up popup's panel. It holds the animated scene of
// the rise (LevelupAnimationNode), centred on itself, and fills it:
//
//   type 1 (player level), "shengji/Layer":
//     levelTxt       the new level
//     rewardGoldTxt  goldlv of the level's user_level row, comma-grouped
//     betTxt         the next bet step (getNextBetGold), plain
//     vipSprite      "vip/vip_vip_<VIP level>.png"
//     vipPointsTxt   vip_exp of the level's row, when it has one
//     shareButton    hidden
//   type 2 (VIP level), "vipshengji/vipshengji":
//     vipTxtSprite   "vip/vip_<VIP level>.png"
//     vipLevelSprite "vip/vip_vip_<VIP level>.png"
//
// Levels are read when the panel is filled. A value the tables do not give
// leaves the layout's own text. The close button, in the animated layout,
// plays the closing frames and hands over to the control 1 s later.
// Creation argument {type}.

#include "app/framework/view/BasePanel.h"
#include "app/game/ui/levelup/view/LevelupAnimationNode.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace app {

class LevelupPanel : public BasePanel {
public:
    static constexpr PanelResource<LevelupPanel> RESOURCE_FILENAME{"shengji/LevelupLayer.csb"};
    static constexpr const char* kLevelLayout = "shengji/Layer.csb";
    static constexpr const char* kVipLayout = "vipshengji/vipshengji.csb";
    // From the close button to the control's follow-ups.
    static constexpr double kCloseDelay = 1.0;

    static void bindableHandlers(PanelHandlers& h) {
        BasePanel::bindableHandlers(h);
        h.add("onCloseCallback", &LevelupPanel::onCloseCallback);
    }

    void createLevelupPop();
    void createVipLevelupPop();
    void onCloseCallback(const engine::Widget::Ptr& sender);

    // The total bet of the next bet step at `level`: one bet above the
    // current one, at most the highest of the range the level gives. The
    // machine is the one in play, else (the lobby) the machine the lobby
    // promotes, whose current bet is the one last played on it, else its
    // lowest. The range is worked out here for the new level, so it does
    // not matter whether the control bar has recomputed its own yet. None
    // when dict_bet has no row for that step.
    static std::optional<std::int64_t> getNextBetGold(std::int64_t level);

    int getType() const { return type; }
    LevelupAnimationNode::Ptr getAnimation() const;

protected:
    void onCreate() override;
    void onDestroy() override {}

private:
    LevelupAnimationNode::Ptr addAnimation(const char* layout);

    int type = 0;
    std::weak_ptr<LevelupAnimationNode> levelAni;
    std::weak_ptr<LevelupAnimationNode> vipLevelAni;
};

} // namespace app
