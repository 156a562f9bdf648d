#pragma once
// TopBarPanel: the bar across the top of the lobby and of every machine.
//
// It shows the player's coins on the gold label (the landing point of every
// coin flight, published through GoldLabel when the panel is created), the
// level with the experience bar and its shine, the VIP level and badge, the
// shop, piggy-bank and settings buttons, and either the Facebook picture or
// the connect button (lobby) or the way back to the lobby with the quest
// indicator of the machine (machines). The control (TopBarControl) drives
// every redraw; the panel decides when a level or VIP level has risen and
// announces it with "Notify_UserLevelUp" {type 1 | 2}, unless an account
// switch is marked.
//
// Gold label. Every count starts from the number the label shows, moves
// linearly to its target one step per frame, and replaces a count still
// running. A bet deducted for a spin stops a running count first, so the
// deduction stays on the label until the next count.
//
// Experience. E(L) is the `exp` of user_level row L (where level L starts),
// span(L) = E(L) - E(L - 1), and the progress inside the level is the
// experience above E(level) over span(level + 1). Experience below the
// level's start counts as no progress; a level without a following row (the
// highest level) or a span of 0 shows a full bar. The levels-ahead count of
// a redraw stops at the highest level and at the table's last row.
//
// Quest sign. It only shows: in a machine, the ring of that machine's game
// quest; the quest window opens when the player taps it, never by itself.

#include "app/framework/view/BasePanel.h"
#include "core/Value.h"
#include "engine/ui/Button.h"
#include "engine/ui/ProgressNode.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace app {

class TopBarControl;

class TopBarPanel : public BasePanel {
public:
    static constexpr PanelResource<TopBarPanel> RESOURCE_FILENAME{"lobby/TopBarLayer.csb"};
    static void bindableHandlers(PanelHandlers& h) {
        BasePanel::bindableHandlers(h);
        h.add("onConnectFBCallback", &TopBarPanel::onConnectFBCallback);
        h.add("onBackLobbyCallback", &TopBarPanel::onBackLobbyCallback);
        h.add("onClickVipCallback", &TopBarPanel::onClickVipCallback);
        h.add("onClickShopCallback", &TopBarPanel::onClickShopCallback);
        h.add("onClickPigCallback", &TopBarPanel::onClickPigCallback);
        h.add("onClickSettingCallback", &TopBarPanel::onClickSettingCallback);
        h.add("onQuestClickCallback", &TopBarPanel::onQuestClickCallback);
    }

    static constexpr const char* kShinePicture = "lobby/dating_jingyan_02.png";
    // Seconds of one step of the experience bar and of the shine's move.
    static constexpr double kExpStep = 0.5;
    static constexpr int kExpFillTag = 4102;
    static constexpr int kShineMoveTag = 4103;

    // --- Called by the control ----------------------------------------------
    void refreshAvatarView();
    void lockUI();
    void unLockUI();
    void refreshQuestView();
    void spinSubAccountView(std::int64_t curBetGold);
    void refreshHourRewardView();
    // data: none, or {dropWinGold}.
    void updateGold(const core::Value& data);
    void updatePayGold(double gold);
    void updateExp();
    void setSwitchAccount(bool flag) { isSwitchAccount = flag; }
    void updateVip();

    // --- Button handlers ----------------------------------------------------
    void onConnectFBCallback(const engine::Widget::Ptr& sender);
    void onBackLobbyCallback(const engine::Widget::Ptr& sender);
    void onClickVipCallback(const engine::Widget::Ptr& sender);
    void onClickShopCallback(const engine::Widget::Ptr& sender);
    void onClickPigCallback(const engine::Widget::Ptr& sender);
    void onClickSettingCallback(const engine::Widget::Ptr& sender);
    void onQuestClickCallback(const engine::Widget::Ptr& sender);

    // --- The level table ----------------------------------------------------
    // E(level), or none without a row (or above the highest level).
    static std::optional<std::int64_t> getLevelExpByLevel(std::int64_t level);
    // The experience above the level's start (0 below it).
    static std::int64_t getCurrentLvExp(std::int64_t level, std::int64_t exp);
    // span(level); 0 below level 2, without either row, or for thresholds
    // that do not rise.
    static std::int64_t getNeedExpByLevel(std::int64_t level);
    // The progress inside the level, 0 to 1 (1 where the next span is 0).
    static double getProgress(std::int64_t level, std::int64_t exp);
    struct LevelsAhead {
        int levels = 0;       // whole levels the experience covers beyond `level`
        double target = 0;    // percent of the level reached after them
    };
    static LevelsAhead getTwoPercentage(std::int64_t level, std::int64_t exp);
    // Runs the experience bar to `target` over `levels` whole levels, one
    // 0.5 s step each (see the .cpp).
    void progressMoveTo(int levels, double target);

    // --- State ----------------------------------------------------------------
    bool isLobbyPanel() const { return isLobby; }
    bool isSwitchAccountSet() const { return isSwitchAccount; }
    // The last quest sign: 0 none, 1 the daily tab, 2 the game-quest tab.
    int getQuestSign() const { return mQuestSign; }
    // True once after the panel asked for the player's profile itself; the
    // control closes the waiting lock the request took when the answer comes.
    bool takeProfileRequest();
    // A profile answer has been stored: the bar takes it as it is and never
    // asks for it again.
    void profileArrived() { mProfileAsked = true; }
    std::shared_ptr<engine::TextBMFont> getGoldLabel() const { return mGoldLabel.lock(); }
    std::shared_ptr<engine::ProgressBar> getExpBar() const { return mExpBar.lock(); }
    std::shared_ptr<engine::RadialProgress> getQuestRing() const { return mQuestRing.lock(); }
    engine::Node::Ptr getShine() const { return mShine.lock(); }
    engine::Node::Ptr getAvatar() const { return mAvatar.lock(); }
    // The animations over the shop and piggy-bank buttons.
    std::vector<engine::Node::Ptr> getButtonAnimations() const;

protected:
    void onCreate() override;
    void onDestroy() override {}

private:
    void initView();
    void initExpView();
    void moveShineSprite(bool animated);
    std::shared_ptr<TopBarControl> topBarControl() const;
    std::shared_ptr<engine::Button> button(const char* name) const;
    // The number a label shows (commas removed), or `fallback`.
    static double shownNumber(const engine::Node::Ptr& label, double fallback);
    double shownGold() const;
    void showGold(double value);
    void countGoldTo(double to, double seconds);
    void addButtonAnimation(std::int64_t aniId, const char* buttonName);

    bool isLobby = true;
    bool isSwitchAccount = false;
    bool mCreated = false;
    bool mProfileAsked = false;
    bool mProfileAwaited = false;
    int mQuestSign = 0;
    std::weak_ptr<engine::TextBMFont> mGoldLabel;
    std::weak_ptr<engine::Node> mLevelLabel;
    std::weak_ptr<engine::Node> mVipLevelLabel;
    std::weak_ptr<engine::ProgressBar> mExpBar;
    std::weak_ptr<engine::Node> mExpSprite;
    std::weak_ptr<engine::Node> mShine;
    std::weak_ptr<engine::Node> mAvatar;
    std::weak_ptr<engine::RadialProgress> mQuestRing;
    std::weak_ptr<engine::Node> mQuestLabel;
    std::vector<std::weak_ptr<engine::Node>> mButtonAnimations;
};

} // namespace app
