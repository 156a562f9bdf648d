#pragma once
// DailyBonusControl: the once-a-day sign-in popup. The lobby scene opens it
// by name while today's sign-in is not done; it sits on the scene's top
// layer, over every module (the top bar included), on a popup frame that
// ignores taps beside the panel. Collecting is the way out:
//
//   open      the calendar and its collect button
//   waiting   from the press ("user.userSign", under the waiting lock) to
//             the answer; the button is disabled
//   closing   from the reply: today is marked signed, today's mark is
//             stamped (from the day count the reply merged), coins fly from
//             the button, at 1 s "Notify_UserInfo_Update" has the top bar
//             count to the new balance, at 1.5 s the panel shrinks away in
//             0.3 s and the module closes
//
// A request that fails gives the popup back: an error or unusable answer
// re-enables the button and shows the close button; a lost connection
// closes the popup, so the bad-network dialog beneath it can be reached
// (the popup opens again with the next lobby until today is collected).

#include "app/framework/control/BaseControl.h"
#include "app/framework/manager/ModuleRegistry.h"
#include "app/network/ServerLink.h"
#include "core/Value.h"

#include <memory>
#include <string>

namespace app {

class DailyBonusPanel;

class DailyBonusControl : public BaseControl {
public:
    static constexpr const char* kModuleName = "DailyBonusControl";
    static constexpr ModuleId kModule{"daily_bonus", kModuleName};
    static constexpr const char* kAction = "user.userSign";
    static constexpr const char* kReply = "user.userSignResp";
    static constexpr double kUpdateAt = 1.0;
    static constexpr double kCloseAt = 1.5;
    static constexpr double kExitTime = 0.3;

    enum class State { Open, Waiting, Closing };

    void createView(const core::Value& argu) override;
    void addSlot() override;
    void removeSlot() override;
    void destroyModule() override;

    // The collect button's press.
    void onCollect();
    // The reply event of the sign-in.
    void onDailyBonusCallbck(const std::string& name, const core::Value& data);

    State getState() const { return mState; }
    std::shared_ptr<DailyBonusPanel> getPanel() const { return mPanel.lock(); }

private:
    void onSignFailed(const ServerLink::Reply& reply);

    std::weak_ptr<DailyBonusPanel> mPanel;
    State mState = State::Open;
};

} // namespace app
