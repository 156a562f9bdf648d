#pragma once
// CollectBonusPanel: the hourly bonus widget. It draws itself from the
// player record (hourRewardStep, hourRewardNextTime, unityAdsStep,
// unityAdsNextTime) against the server clock, in one of four looks:
//
//   coin      collectable, step 1 to 4: the big spinning coin with the two
//             decorations jiggling beside it
//   wheel     collectable, step 5: the lucky wheel's button, turning
//   progress  counting down with the day's videos used up (unityAdsStep
//             6): a dot for each step collected and the time left
//   video     counting down with videos left: the video slot, watchable
//             (its two lights blink in turn) or counting down itself
//
// Every drawing first stops what the one before started (jiggle, turn,
// blink, both countdowns), so each runs at most once. A countdown that ends
// switches the look itself, without a request.
//
// Collecting (the coin). The press sends "user.hoursReward" under the
// waiting lock; that request's own reply drives the rest, so a failed or
// refused request, or a reply to anything else, never starts it:
//   reply    the touch lock goes on, the big coin rises
//   +1.8 s   the big coin goes, the shine shows 180 above the coin, and
//            eight waves of coins fly to the gold label, 0.4 s apart,
//            without sound
//   +3 s     "Notify_GoldChange": the top bar counts to the new balance
//   +5 s     the touch lock goes off, the shine goes, the jiggle stops and
//            "Notify_HoursReward" {hasReward = true} has the widget redrawn
// A request that fails leaves the coin collectable with its highlight off.
// The steps are the panel's own: leaving the lobby cuts them off, and the
// touch lock is let go when the panel leaves, whenever that is.
//
// The wheel. The press sends the same request; its reply opens the lucky
// wheel, which redraws the widget when it closes. A wheel that cannot open
// has the widget redrawn at once, so a spent wheel is not left on offer.

#include "app/framework/view/BasePanel.h"
#include "app/game/component/CoinsAnimationNode.h"
#include "app/game/util/TouchLockHold.h"
#include "engine/scene/Vec2.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace app {

class CollectBonusControl;

class CollectBonusPanel : public BasePanel {
public:
    static constexpr PanelResource<CollectBonusPanel> RESOURCE_FILENAME{"lobby/CollectBonusNode.csb"};
    static void bindableHandlers(PanelHandlers& h) {
        BasePanel::bindableHandlers(h);
        h.add("onCollectCallback", &CollectBonusPanel::onCollectCallback);
        h.add("onLuckWheelCallback", &CollectBonusPanel::onLuckWheelCallback);
        h.add("onUnityAdsCallback", &CollectBonusPanel::onUnityAdsCallback);
        h.add("onLoginClick", &CollectBonusPanel::onLoginClick);
    }

    static constexpr std::int64_t kWheelStep = 5;
    static constexpr std::int64_t kAdsUsedUp = 6;
    static constexpr int kSteps = 5;
    static constexpr const char* kAction = "user.hoursReward";
    // The collect sequence, in seconds after the reply.
    static constexpr double kFlyAt = 1.8;
    static constexpr double kGoldChangeAt = 3.0;
    static constexpr double kFinishAt = 5.0;
    static constexpr double kAdsShineTime = 1.0;
    // Actions the drawings start and stop.
    static constexpr int kJiggleTag = 41081;
    static constexpr int kWheelTurnTag = 41082;
    static constexpr int kBlinkTag = 41083;

    enum class Look { Coin, Wheel, Progress, Video, None };

    // --- Drawing ------------------------------------------------------------
    void showHourReward();
    void showUnityAds(bool visible);
    void showCoinsAnimation();
    void showCollectAnimation();
    void showUnityAdsAnimation();
    void removeWinCoinAnimation();
    void removeCoinShineAnimation();

    // --- Handlers -----------------------------------------------------------
    void onCollectCallback(const engine::Widget::Ptr& sender);
    void onLuckWheelCallback(const engine::Widget::Ptr& sender);
    void onUnityAdsCallback(const engine::Widget::Ptr& sender);
    void onLoginClick(const engine::Widget::Ptr&) {}

    // --- State --------------------------------------------------------------
    Look getLook() const;
    // From the press of the coin until the sequence's last step.
    bool isCollecting() const { return mCollecting; }
    bool isWheelAsked() const { return mWheelAsked; }
    bool holdsTouchLock() const { return mTouchLock.held(); }
    CoinsAnimationNode::Ptr getBigCoin() const { return mBigCoin.lock(); }
    CoinsAnimationNode::Ptr getShine() const { return mShine.lock(); }

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    std::shared_ptr<CollectBonusControl> bonusControl() const;
    void showCollectable(std::int64_t step);
    void onCollectReply();
    void onCollectFailed();
    void flyCoinsView();
    void finishCollect();
    void onWheelReply();
    void onAdsTimeOver();

    void stopCollectAnimation();
    void stopWheelTurn();
    void stopUnityAdsAnimation();
    void stopCountdown(const std::weak_ptr<engine::Node>& label);
    void startCountdown(const std::weak_ptr<engine::Node>& label, double seconds,
                        std::function<void(CollectBonusPanel&)> onOver);

    bool mCreated = false;
    bool mCollecting = false;
    bool mWheelAsked = false;
    TouchLockHold mTouchLock;

    std::weak_ptr<engine::Node> mCoinNode, mGoldSprite, mCollectShine, mLeftMove, mRightMove;
    std::weak_ptr<engine::Node> mWheelNode, mWheelBtn;
    std::weak_ptr<engine::Node> mProgressNode, mBonusTimer;
    std::weak_ptr<engine::Node> mAdsNode, mAdsCollect, mAdsShine1, mAdsShine2, mAdsTimerNode, mAdsTimer, mAdsShine;
    engine::Vec2 mLeftBase, mRightBase;
    std::weak_ptr<CoinsAnimationNode> mBigCoin;
    std::weak_ptr<CoinsAnimationNode> mShine;
};

} // namespace app
