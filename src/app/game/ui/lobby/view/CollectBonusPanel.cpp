/*
 * Shows one of four looks for the hourly bonus (coin, wheel, video slot or progress), chosen by
 * showHourReward from the user's reward times and steps. While the reward is not yet due, label
 * countdowns run, and their end moves the widget to the next look. A tap on the coin or the wheel
 * sends the same request. The coin's reply starts a timed payout under the touch lock, which
 * finishCollect ends with Notify_HoursReward; the wheel's reply opens the wheel panel. Node
 * pointers are weak, so every step checks that its node still exists.
 */
#include "app/game/ui/lobby/view/CollectBonusPanel.h"

#include "app/base/EventNames.h"
#include "app/data/GameDataCenter.h"
#include "app/game/component/CoinFlight.h"
#include "app/game/ui/lobby/control/CollectBonusControl.h"
#include "app/game/util/Notify.h"
#include "app/game/util/TimeManager.h"
#include "app/game/util/Tools.h"
#include "app/network/NetworkDelegate.h"
#include "engine/action/CallFunc.h"
#include "engine/action/Delay.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/RotateBy.h"
#include "engine/action/Sequence.h"

namespace app {

namespace {

UserInfo& userInfo() { return *GameDataCenter::instance().UserInfo; }

// A node that is gone or that the layout does not have is passed over, so callers need no check of
// their own.
void show(const std::weak_ptr<engine::Node>& node, bool visible) {
    if (auto n = node.lock()) n->setVisible(visible);
}

bool shown(const std::weak_ptr<engine::Node>& node) {
    auto n = node.lock();
    return n && n->isVisible();
}

// Between `a` and `b` on the x axis, 0.3 s per move, for ever.
engine::ActionPtr swing(const engine::Vec2& base, double first, double second) {
    // The targets are absolute: with base x 100, first 3 and second -3, the node goes to 103, then
    // 97, and repeats. The tag lets stopCollectAnimation end this action without touching others
    // on the node.
    auto action = engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveTo::create(0.3, {base.x + first, base.y}),
                                 engine::MoveTo::create(0.3, {base.x + second, base.y})));
    action->setTag(CollectBonusPanel::kJiggleTag);
    return action;
}

} // namespace

// --- Creation ----------------------------------------------------------------------

void CollectBonusPanel::onCreate() {
    // Set up once only. A second pass could read the resting places of the side nodes while they
    // swing and take a shifted point for the base.
    if (mCreated) return;
    mCreated = true;
    mCoinNode = getNode("smallCoinNode");
    mGoldSprite = getNode("goldSprite");
    mCollectShine = getNode("collectShineSprite");
    mLeftMove = getNode("leftMoveNode");
    mRightMove = getNode("rightMoveNode");
    mWheelNode = getNode("luckWheelNode");
    mWheelBtn = getNode("luckWheelBtn");
    mProgressNode = getNode("progressNode");
    mBonusTimer = getNode("bonusTimerLabel");
    mAdsNode = getNode("unityAdsNode");
    mAdsCollect = getNode("adsCollectNode");
    mAdsShine1 = getNode("adsShineAni1");
    mAdsShine2 = getNode("adsShineAni2");
    mAdsTimerNode = getNode("adsTimerNode");
    mAdsTimer = getNode("unityAdsTimerLabel");
    mAdsShine = getNode("adsShineSprite");
    // Taken before showHourReward can start the swing; stopCollectAnimation returns the nodes to
    // these points.
    if (auto n = mLeftMove.lock()) mLeftBase = n->getPosition();
    if (auto n = mRightMove.lock()) mRightBase = n->getPosition();
    show(mAdsShine1, false);
    show(mAdsShine2, false);
    showHourReward();
}

void CollectBonusPanel::onDestroy() {
    stopCollectAnimation();
    stopUnityAdsAnimation();
    stopCountdown(mBonusTimer);
    stopCountdown(mAdsTimer);
    // However the lobby goes, a payout under way lets go of the touch lock.
    mTouchLock.release();
}

std::shared_ptr<CollectBonusControl> CollectBonusPanel::bonusControl() const {
    return std::dynamic_pointer_cast<CollectBonusControl>(getControl());
}

// --- Drawing -------------------------------------------------------------------------

void CollectBonusPanel::showHourReward() {
    // Everything that may run from the former look is stopped first, so this method can be called
    // in any state and no old countdown fires into the new look.
    stopCollectAnimation();
    stopWheelTurn();
    stopUnityAdsAnimation();
    stopCountdown(mBonusTimer);
    stopCountdown(mAdsTimer);

    // Seconds until the reward is due: a next time 600 s ahead of the server clock starts a 600 s
    // countdown, while 0 or less shows the reward at once.
    const double left = static_cast<double>(userInfo().hourRewardNextTime()) - TimeManager::getServerTime();
    if (left <= 0) {
        showCollectable(userInfo().hourRewardStep());
        return;
    }
    show(mWheelNode, false);
    show(mCoinNode, false);
    show(mCollectShine, false);
    show(mProgressNode, true);
    const std::int64_t step = userInfo().hourRewardStep();
    for (int i = 1; i <= kSteps; ++i) {
        // Lights the steps already done: at step 3, dots 1 and 2 show; at step 1, none.
        if (auto dot = getNode("proSp" + std::to_string(i))) dot->setVisible(i < step);
    }
    // Comes after the progress node is shown, because the video slot hides that node when it takes
    // the place. When the videos are used up, the call returns early and the progress stays in
    // view.
    showUnityAds(true);
    // Runs even while the video slot covers the progress, so the reward replaces the slot when it
    // is due. The step is read again at that moment, not kept from the start of the countdown.
    startCountdown(mBonusTimer, left, [](CollectBonusPanel& self) {
        self.showUnityAds(false);
        self.showCollectable(userInfo().hourRewardStep());
    });
}

// The wheel step shows the turning wheel; any other step shows the coin with its side nodes
// swinging. The two looks exclude each other, so each branch hides the other's node.
void CollectBonusPanel::showCollectable(std::int64_t step) {
    showUnityAds(false);
    // The slot is gone: nothing of it runs on behind the coin.
    stopUnityAdsAnimation();
    stopCountdown(mAdsTimer);
    show(mProgressNode, false);
    if (step == kWheelStep) {
        show(mCoinNode, false);
        show(mWheelNode, true);
        // A second endless turn on the same button would add to the first and spin it faster, so
        // the old one is stopped before the new one starts.
        stopWheelTurn();
        if (auto btn = mWheelBtn.lock()) {
            auto turn = engine::RepeatForever::create(engine::RotateBy::create(8.0, 360));
            turn->setTag(kWheelTurnTag);
            btn->runAction(turn);
        }
        return;
    }
    show(mWheelNode, false);
    show(mCollectShine, false);
    show(mCoinNode, true);
    showCoinsAnimation();
    showCollectAnimation();
}

// Hiding, or a used-up video step, only takes the slot away and leaves the other nodes as they
// are. Otherwise the slot replaces the coin, progress and wheel, and shows either its collect
// button or the time left until the next video.
void CollectBonusPanel::showUnityAds(bool visible) {
    if (!visible || userInfo().unityAdsStep() == kAdsUsedUp) {
        show(mAdsNode, false);
        return;
    }
    show(mCoinNode, false);
    show(mProgressNode, false);
    show(mWheelNode, false);
    show(mAdsNode, true);
    const double left = static_cast<double>(userInfo().unityAdsNextTime()) - TimeManager::getServerTime();
    if (left <= 0) {
        stopCountdown(mAdsTimer);
        show(mAdsTimerNode, false);
        show(mAdsCollect, true);
        showUnityAdsAnimation();
        return;
    }
    show(mAdsCollect, false);
    stopUnityAdsAnimation();
    show(mAdsTimerNode, true);
    startCountdown(mAdsTimer, left, [](CollectBonusPanel& self) { self.onAdsTimeOver(); });
}

// The video step is read again because it may have changed during the countdown. If no videos are
// left, showHourReward draws the widget afresh, which brings the progress back; otherwise the
// timer gives way to the blinking collect button.
void CollectBonusPanel::onAdsTimeOver() {
    if (userInfo().unityAdsStep() == kAdsUsedUp) {
        show(mAdsNode, false);
        showHourReward();
        return;
    }
    show(mAdsTimerNode, false);
    show(mAdsCollect, true);
    showUnityAdsAnimation();
}

// Puts an animated coin at the place and depth of the layout's gold sprite. Any earlier coin is
// removed first, so repeated calls leave a single one.
void CollectBonusPanel::showCoinsAnimation() {
    removeWinCoinAnimation();
    auto spot = mGoldSprite.lock();
    engine::Node* parent = spot ? spot->getParent() : nullptr;
    if (!parent) return;
    auto coin = CoinsAnimationNode::create(CoinsAnimationNode::bigCoin());
    coin->setAnchorPoint({0.5, 0.5});
    coin->setPosition(spot->getPosition());
    parent->addChild(coin, spot->getLocalZOrder());
    // Only hidden, not removed: the sprite still marks the place, and flyCoinsView passes it to
    // the coin flight.
    spot->setVisible(false);
    mBigCoin = coin;
}

void CollectBonusPanel::removeWinCoinAnimation() {
    if (auto coin = mBigCoin.lock()) coin->removeFromParent();
    mBigCoin.reset();
}

void CollectBonusPanel::removeCoinShineAnimation() {
    if (auto shine = mShine.lock()) shine->removeFromParent();
    mShine.reset();
}

// The sides swing in mirror image: while the left node moves to +3, the right one moves to -3.
// Stopping first puts both at their bases and prevents two swings on one node.
void CollectBonusPanel::showCollectAnimation() {
    stopCollectAnimation();
    if (auto n = mLeftMove.lock()) n->runAction(swing(mLeftBase, 3, -3));
    if (auto n = mRightMove.lock()) n->runAction(swing(mRightBase, -3, 3));
}

void CollectBonusPanel::stopCollectAnimation() {
    if (auto n = mLeftMove.lock()) {
        n->stopAllActionsByTag(kJiggleTag);
        // The swing can be cut off in mid-move, so the node is put back by hand; otherwise it
        // would rest up to 3 units off its place.
        n->setPosition(mLeftBase);
    }
    if (auto n = mRightMove.lock()) {
        n->stopAllActionsByTag(kJiggleTag);
        n->setPosition(mRightBase);
    }
}

void CollectBonusPanel::stopWheelTurn() {
    if (auto btn = mWheelBtn.lock()) btn->stopAllActionsByTag(kWheelTurnTag);
}

// The two shine pictures take turns, half a second each, so a full cycle lasts one second.
void CollectBonusPanel::showUnityAdsAnimation() {
    stopUnityAdsAnimation();
    auto node = mAdsCollect.lock();
    if (!node) return;
    // The action keeps copies of the weak node pointers and not the panel, so its calls are
    // harmless once a node has gone.
    auto one = mAdsShine1, two = mAdsShine2;
    auto blink = engine::RepeatForever::create(engine::Sequence::create(
        engine::CallFunc::create([one, two] {
            show(one, true);
            show(two, false);
        }),
        engine::Delay::create(0.5), engine::CallFunc::create([one, two] {
            show(one, false);
            show(two, true);
        }),
        engine::Delay::create(0.5)));
    blink->setTag(kBlinkTag);
    node->runAction(blink);
}

// Both pictures are hidden as well, since the blink may stop while either of them is showing.
void CollectBonusPanel::stopUnityAdsAnimation() {
    if (auto node = mAdsCollect.lock()) node->stopAllActionsByTag(kBlinkTag);
    show(mAdsShine1, false);
    show(mAdsShine2, false);
}

// --- Countdowns ------------------------------------------------------------------------

void CollectBonusPanel::stopCountdown(const std::weak_ptr<engine::Node>& label) {
    if (auto l = label.lock()) {
        TimeManager::removeLabelCountdown(l);
        // Clears the end-of-time callback along with the countdown, so a stopped label keeps no
        // handler from its former use.
        l->setAttribute(TimeManager::kOnTimeOver, {});
    }
}

void CollectBonusPanel::startCountdown(const std::weak_ptr<engine::Node>& label, double seconds,
                                       std::function<void(CollectBonusPanel&)> onOver) {
    auto l = label.lock();
    if (!l) return;
    // Must come before the new callback is set, because it clears that same attribute.
    stopCountdown(label);
    std::weak_ptr<CollectBonusPanel> weak = std::static_pointer_cast<CollectBonusPanel>(shared_from_this());
    // Set before the countdown is added, so that the callback is in place whenever the time runs
    // out. It holds the panel weakly, as the label belongs to the panel's own layout.
    l->setAttribute(TimeManager::kOnTimeOver, core::Value::callback([weak, onOver](const core::Value&) {
                        if (auto self = weak.lock()) onOver(*self);
                        return core::Value();
                    }));
    TimeManager::addLabelCountdown(l, seconds, TimeManager::kTypeEnHMS, true);
}

// --- Collecting ----------------------------------------------------------------------------

void CollectBonusPanel::onCollectCallback(const engine::Widget::Ptr&) {
    // One request at a time: mCollecting stays true from the tap until the payout finishes or the
    // request fails, and taps in between are dropped.
    if (mCollecting || getLook() != Look::Coin) return;
    mCollecting = true;
    show(mCollectShine, true);
    std::weak_ptr<CollectBonusPanel> weak = std::static_pointer_cast<CollectBonusPanel>(shared_from_this());
    NetworkDelegate::sendMessage(kAction, {}, [weak](const ServerLink::Reply& reply) {
        auto self = weak.lock();
        // A reply that finds the panel gone or off the screen starts no payout, so the touch lock
        // is not taken then.
        if (!self || !self->isRunning()) return;
        if (reply.ok) {
            self->onCollectReply();
        } else {
            self->onCollectFailed();
        }
    });
}

// Undoes what the tap did, so the coin, which is still shown, can be tapped again.
void CollectBonusPanel::onCollectFailed() {
    mCollecting = false;
    show(mCollectShine, false);
}

// Holds the touch lock from the reply until finishCollect. The flight, the gold update and the
// finish are separate delayed steps timed from this moment; if the panel goes before the last one,
// onDestroy releases the lock instead.
void CollectBonusPanel::onCollectReply() {
    mTouchLock.take();
    if (auto coin = getBigCoin()) coin->playFly();
    // The panel's own steps: they end with it.
    Tools::runFunWithDelay(shared_from_this(), [this] { flyCoinsView(); }, kFlyAt);
    Tools::runFunWithDelay(shared_from_this(), [] { Notify::dispatch(EventNames::Notify_GoldChange); },
                           kGoldChangeAt);
    Tools::runFunWithDelay(shared_from_this(), [this] { finishCollect(); }, kFinishAt);
}

void CollectBonusPanel::flyCoinsView() {
    show(mCollectShine, false);
    removeWinCoinAnimation();
    removeCoinShineAnimation();
    // Kept so that finishCollect can remove it; a node left from an earlier flight has just been
    // removed.
    mShine = CoinFlight::fly(shared_from_this(), mGoldSprite.lock(), CoinFlight::kHourlyBonus);
}

void CollectBonusPanel::finishCollect() {
    mTouchLock.release();
    removeCoinShineAnimation();
    stopCollectAnimation();
    mCollecting = false;
    // Sent last, when the lock is released and mCollecting is false, so a listener that redraws
    // the widget finds it ready for the next tap.
    Notify::dispatch(EventNames::Notify_HoursReward, core::Value::record({{"hasReward", true}}));
}

// --- The wheel and the video ------------------------------------------------------------------

void CollectBonusPanel::onLuckWheelCallback(const engine::Widget::Ptr&) {
    // Drops further taps until the reply comes. The mark is cleared on success and failure alike,
    // so a failed request can be tried again.
    if (mWheelAsked) return;
    mWheelAsked = true;
    std::weak_ptr<CollectBonusPanel> weak = std::static_pointer_cast<CollectBonusPanel>(shared_from_this());
    NetworkDelegate::sendMessage(kAction, {}, [weak](const ServerLink::Reply& reply) {
        auto self = weak.lock();
        if (!self || !self->isRunning()) return;
        self->mWheelAsked = false;
        if (reply.ok) self->onWheelReply();
    });
}

// When the control opens the wheel panel, the widget is left as it is. Without a control, or when
// the panel does not open, it is redrawn here.
void CollectBonusPanel::onWheelReply() {
    auto control = bonusControl();
    if (control && control->showWheelBonusPanel()) return;
    // No wheel to show the spent step: the widget moves on at once.
    showHourReward();
}

void CollectBonusPanel::onUnityAdsCallback(const engine::Widget::Ptr&) {
    show(mAdsShine, true);
    // The delayed step needs only this node, so it holds a weak pointer to it rather than the
    // panel.
    std::weak_ptr<engine::Node> shine = mAdsShine;
    Tools::runFunWithDelay(shared_from_this(), [shine] { show(shine, false); }, kAdsShineTime);
    if (auto control = bonusControl()) control->showUnityAdsFunc();
}

// --- State -----------------------------------------------------------------------------

CollectBonusPanel::Look CollectBonusPanel::getLook() const {
    // The order settles the answer if several nodes are visible: the coin comes first and the
    // progress last. onCollectCallback relies on this to accept taps only while the coin is shown.
    if (shown(mCoinNode)) return Look::Coin;
    if (shown(mWheelNode)) return Look::Wheel;
    if (shown(mAdsNode)) return Look::Video;
    if (shown(mProgressNode)) return Look::Progress;
    return Look::None;
}

} // namespace app
