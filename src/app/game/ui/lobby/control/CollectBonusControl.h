#pragma once
// CollectBonusControl: the lobby's hourly bonus, a widget pinned to the
// bottom centre of the screen (CollectBonusPanel, on the module's decorate
// layer). The lobby scene creates it by name after the bottom bar and
// before the top bar; it lives as long as the lobby.
//
// Events it redraws the widget on:
//   "Notify_HoursReward" {hasReward}  when hasReward is true (sent by the
//                                     widget after a collection and by the
//                                     lucky wheel when it closes)
//   "Notify_FBInfo_Update"            the account has changed
//   "Notify_UnityAds_Reward"          the video reward has been paid
// and "Notify_Unity_Ads" (a video watched to its end) opens the video
// reward popup, "UnityAdsControl". The fifth collection opens the lucky
// wheel, "WheelBonusControl". Both are opened by name.

#include "app/framework/control/BaseControl.h"
#include "app/framework/manager/ModuleRegistry.h"
#include "core/Value.h"

#include <memory>
#include <string>

namespace app {

class CollectBonusPanel;

class CollectBonusControl : public BaseControl {
public:
    static constexpr const char* kModuleName = "CollectBonusControl";
    static constexpr ModuleId kModule{"lobby", kModuleName};
    static constexpr const char* kWheelModule = "WheelBonusControl";
    static constexpr const char* kUnityAdsModule = "UnityAdsControl";
    // The rewarded-video zone asked of the platform.
    static constexpr const char* kAdsZone = "rewardedVideo";

    void createView(const core::Value& argu) override;
    void addSlot() override;
    void removeSlot() override;
    void destroyModule() override;

    // Opens the lucky wheel; true when a wheel is open afterwards.
    bool showWheelBonusPanel();
    // Shows a rewarded video when the platform has one ready.
    void showUnityAdsFunc();

    void onHoursRewardCallback(const std::string& name, const core::Value& data);
    void onFBInfoUpdateCallback(const std::string& name, const core::Value& data);
    void onUnityAdsCallback(const std::string& name, const core::Value& data);
    void onUnityAdsRewardCallback(const std::string& name, const core::Value& data);

    std::shared_ptr<CollectBonusPanel> getPanel() const { return mPanel.lock(); }
    bool isShowing() const { return mIsShowing; }

private:
    void redraw();

    std::weak_ptr<CollectBonusPanel> mPanel;
    bool mIsShowing = false;
};

} // namespace app
