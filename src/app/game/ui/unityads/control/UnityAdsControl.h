#pragma once
// UnityAdsControl: the popup that pays a rewarded video watched to its end.
// The hourly bonus creates it on "Notify_Unity_Ads"; one lives at a time.
//
//   shown      the reward (UnityAdsPanel) and OK; the frame beneath takes
//              every touch and a tap on it does nothing
//   claiming   the first OK sends "user.unityAdsReward" (no fields) under
//              the waiting lock; later taps send nothing
//   paying     on the reply: coins fly from the reward, the hourly bonus
//              redraws its video slot ("Notify_UnityAds_Reward") at once,
//              and 2 s later the top bar counts to the balance the reply's
//              changes set ("Notify_UserInfo_Update") and the popup closes
//
// The popup has no close button, so a claim that fails must never leave it
// standing with OK used up: when the server refuses the reward (its error
// tip is shown by the link) the popup closes; when the answer is lost or
// unusable, OK works again for another try.

#include "app/framework/control/BaseControl.h"
#include "app/framework/manager/ModuleRegistry.h"
#include "app/network/ServerLink.h"

#include <memory>
#include <string>

namespace app {

class UnityAdsPanel;

class UnityAdsControl : public BaseControl {
public:
    static constexpr const char* kModuleName = "UnityAdsControl";
    static constexpr ModuleId kModule{"unityads", kModuleName};
    static constexpr const char* kAction = "user.unityAdsReward";
    static constexpr const char* kReply = "user.unityAdsRewardResp";
    static constexpr double kCloseAt = 2.0;

    enum class State { Shown, Claiming, Paying };

    void createView(const core::Value& argu) override;
    // The listener is the control's own (listen): its teardown removes it.
    void addSlot() override;

    // Sends the claim; nothing unless the popup is shown and idle.
    void requestReward();
    void unityAdsServerRewardCallbck(const std::string& name, const core::Value& data);
    void onClose();

    State getState() const { return mState; }
    std::shared_ptr<UnityAdsPanel> getPanel() const { return mPanel.lock(); }

private:
    void onClaimFailed(const ServerLink::Reply& reply);

    std::weak_ptr<UnityAdsPanel> mPanel;
    State mState = State::Shown;
};

} // namespace app
