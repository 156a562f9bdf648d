/*
 * Shows a spin's win as a multiplication and its product, then pays it out visually once OK is
 * pressed. setWin has to come before onCreate, which fills the labels a single time from the
 * stored values. A press takes the touch lock, starts the coin flight and schedules finish, which
 * releases the lock, updates the balance display, runs the callback and removes the popup.
 */
#include "app/game/ui/luckwheel/view/WheelWinShowLayer.h"

#include "app/base/EventNames.h"
#include "app/ext/number.h"
#include "app/framework/util/LabelText.h"
#include "app/game/component/CoinFlight.h"
#include "app/game/util/AnimationUtil.h"
#include "app/game/util/AudioManager.h"
#include "app/game/util/Notify.h"
#include "app/game/util/Tools.h"

namespace app {

namespace {

// An integer multiplier keeps the product in 64-bit integers, so large wins stay exact; a
// fractional one goes through double. For example, 5000 with 2 gives the integer 10000, and 5000
// with 1.5 gives 7500.0.
core::Value product(std::int64_t coins, const core::Value& vipBet) {
    if (vipBet.isInt())
        return core::Value(coins * vipBet.asInt());
    return core::Value(static_cast<double>(coins) * vipBet.asDouble(1.0));
}

} // namespace

std::string WheelWinShowLayer::expressionText(std::int64_t coins, const core::Value& vipBet) {
    return std::to_string(coins) + " X " + number::toText(vipBet) + " = ";
}

std::string WheelWinShowLayer::coinsText(std::int64_t coins, const core::Value& vipBet) {
    return number::commaSeperate(product(coins, vipBet));
}

void WheelWinShowLayer::setWin(std::function<void()> callback, std::int64_t coins, core::Value vipBet) {
    mCallback = std::move(callback);
    mCoins = coins;
    // Anything that is not a number counts as 1, so the expression and the product still agree.
    mVipBet = vipBet.isNumber() ? std::move(vipBet) : core::Value(1);
}

void WheelWinShowLayer::onCreate() {
    if (mFilled)
        return;
    mFilled = true;
    LabelText::set(getNode("expressionLabel"), expressionText(mCoins, mVipBet));
    LabelText::set(getNode("coinsLabel"), coinsText(mCoins, mVipBet));
    AnimationUtil::EnterScalePopup(getNode("popup"));
    AudioManager::play(kOpenSound);
}

void WheelWinShowLayer::onDestroy() {
    mLock.release();
}

void WheelWinShowLayer::flyCoinsView() {
    const auto settings = CoinFlight::settingsFor(getName()).value_or(CoinFlight::kReward);
    mShine = CoinFlight::fly(shared_from_this(), getNode("coinsLabel"), settings);
}

void WheelWinShowLayer::onClickOkCallback(const engine::Widget::Ptr&) {
    if (mClicked)
        return;
    mClicked = true;
    mLock.take();
    flyCoinsView();
    // Weak, so the pending step does not itself keep the popup alive; if the popup goes first,
    // finish is not called.
    std::weak_ptr<WheelWinShowLayer> weak = std::static_pointer_cast<WheelWinShowLayer>(shared_from_this());
    Tools::runFunWithDelay(
        shared_from_this(),
        [weak] {
            if (auto self = weak.lock())
                self->finish();
        },
        kCloseAt);
}

void WheelWinShowLayer::finish() {
    mLock.release();
    Notify::dispatch(EventNames::Notify_UserInfo_Update);
    // The popup goes whatever the callback does.
    auto keep = shared_from_this();
    // The shine is held weakly, so one that has already gone is simply skipped.
    if (auto shine = mShine.lock())
        shine->removeFromParent();
    if (mCallback) {
        auto callback = std::move(mCallback);
        mCallback = nullptr;
        callback();
    }
    removeSelf();
}

} // namespace app
