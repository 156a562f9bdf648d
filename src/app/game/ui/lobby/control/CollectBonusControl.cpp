/*
 * Shows the hourly bonus widget and redraws it when an event says that its state may have changed.
 * The panel is held weakly, so an event arriving after the panel is gone draws nothing. The wheel
 * and the video popup are separate modules opened by name.
 */
#include "app/game/ui/lobby/control/CollectBonusControl.h"

#include "app/base/Debug.h"
#include "app/base/EventNames.h"
#include "app/framework/command/Command.h"
#include "app/game/ui/lobby/view/CollectBonusPanel.h"
#include "qz/PlatformService.h"

namespace app {

void CollectBonusControl::createView(const core::Value&) {
    auto panel = BasePanel::create<CollectBonusPanel>(this, "CollectBonusPanel");
    mPanel = panel;
    Command::showDecoratePanel(this, panel, DecorateDirection::CentreBottom);
    mIsShowing = true;
}

void CollectBonusControl::addSlot() {
    listen(EventNames::Notify_HoursReward, &CollectBonusControl::onHoursRewardCallback);
    listen(EventNames::Notify_FBInfo_Update, &CollectBonusControl::onFBInfoUpdateCallback);
    listen(EventNames::Notify_Unity_Ads, &CollectBonusControl::onUnityAdsCallback);
    listen(EventNames::Notify_UnityAds_Reward, &CollectBonusControl::onUnityAdsRewardCallback);
}

// The listeners are the control's own (listen): its teardown removes them.
void CollectBonusControl::removeSlot() {}

void CollectBonusControl::destroyModule() { BaseControl::destroyModule(); }

// Asks the registry after the attempt instead of using the result of createModule, so a wheel that
// was already open also counts as success.
bool CollectBonusControl::showWheelBonusPanel() {
    Command::createModule(kWheelModule);
    return static_cast<bool>(Command::getModule(kWheelModule));
}

void CollectBonusControl::showUnityAdsFunc() {
    auto& platform = qz::PlatformService::getInstance();
    // When no video is ready the request is dropped: nothing is queued or retried.
    if (platform.UnityAdsIsReady(kAdsZone)) platform.UnityAdsShow(kAdsZone);
}

void CollectBonusControl::redraw() {
    if (auto panel = getPanel()) panel->showHourReward();
}

void CollectBonusControl::onHoursRewardCallback(const std::string&, const core::Value& data) {
    // A notice without a reward leaves the widget as it is.
    if (data.getBool("hasReward")) redraw();
}

void CollectBonusControl::onFBInfoUpdateCallback(const std::string&, const core::Value&) { redraw(); }

// Only opens the popup. The widget is redrawn later, when the reward event arrives.
void CollectBonusControl::onUnityAdsCallback(const std::string& name, const core::Value& data) {
    Debug::dump(data, name);
    Command::createModule(kUnityAdsModule);
}

void CollectBonusControl::onUnityAdsRewardCallback(const std::string&, const core::Value&) { redraw(); }

} // namespace app
