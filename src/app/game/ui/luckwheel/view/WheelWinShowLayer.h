#pragma once
// WheelWinShowLayer: the win of a spin, "coins X multiplier = " (both
// plain) over the product with comma grouping, which the popup works out
// itself from the two values it is given. Sound 8882016 on opening.
//
// OK, pressed once (later presses do nothing):
//   at once  the global touch lock; coins fly from the amount to the top
//            bar's gold label (six waves 0.3 s apart, with the shine)
//   1.5 s    the lock off; the top bar counts to the player's balance
//            ("Notify_UserInfo_Update": the wheel's coins came with the
//            server's reply, which moved no label); the callback; the
//            popup closes
// The steps are the popup's own; the lock is let go too when the popup
// goes any other way (its module closing with the scene).

#include "app/framework/view/BasePanel.h"
#include "app/game/component/CoinsAnimationNode.h"
#include "app/game/util/TouchLockHold.h"
#include "core/Value.h"
#include "engine/ui/Widget.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace app {

class WheelWinShowLayer : public BasePanel {
public:
    static constexpr PanelResource<WheelWinShowLayer> RESOURCE_FILENAME{"luckwheel/WheelWinShowLayer.csb"};
    static void bindableHandlers(PanelHandlers& h) {
        BasePanel::bindableHandlers(h);
        h.add("onClickOkCallback", &WheelWinShowLayer::onClickOkCallback);
    }

    static constexpr double kCloseAt = 1.5;
    static constexpr std::int64_t kOpenSound = 8882016;

    // Before the popup is placed.
    void setWin(std::function<void()> callback, std::int64_t coins, core::Value vipBet);

    void onClickOkCallback(const engine::Widget::Ptr& sender);
    void flyCoinsView();
    bool holdsTouchLock() const { return mLock.held(); }

    static std::string expressionText(std::int64_t coins, const core::Value& vipBet);
    static std::string coinsText(std::int64_t coins, const core::Value& vipBet);

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    void finish();

    std::function<void()> mCallback;
    std::int64_t mCoins = 0;
    core::Value mVipBet;
    bool mClicked = false;
    bool mFilled = false;
    TouchLockHold mLock;
    std::weak_ptr<CoinsAnimationNode> mShine;
};

} // namespace app
