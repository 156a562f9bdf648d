/*
 * Runs the settings popup and the connect to a social account, which advances through platform
 * events: sign-in, profile, picture. Each step that waits holds the network lock and a time limit,
 * which lives as a tagged action on the panel. mWaiting records that this popup has a wait open,
 * while isFetchFBInfo and isFetchAvatar make the first profile and the first finished picture
 * count once per opening. Failure, the time limit or closing the popup ends the wait early.
 */
#include "app/game/ui/setting/control/SettingControl.h"

#include "app/base/Debug.h"
#include "app/base/EventNames.h"
#include "app/data/GameDataCenter.h"
#include "app/framework/command/Command.h"
#include "app/framework/view/BackGroundPanel.h"
#include "app/game/CommonDefine.h"
#include "app/game/GameManager.h"
#include "app/game/ui/setting/view/SettingPanel.h"
#include "app/game/util/Tools.h"
#include "app/network/NetworkDelegate.h"
#include "qz/NetImageView.h"
#include "qz/PlatformService.h"

namespace app {

namespace {

// The bounded wait's delayed step on the panel.
constexpr int kWaitLimitTag = 0x5e771;

LoginInfo& loginInfo() { return *GameDataCenter::instance().LoginInfo; }

} // namespace

void SettingControl::createView(const core::Value&) {
    // Cleared before the panel is created, because refreshAvatarView() reads isFetchFBInfo to
    // decide whether to ask for the profile.
    isFetchFBInfo = false;
    isFetchAvatar = false;
    auto self = std::static_pointer_cast<BaseControl>(shared_from_this());
    Command::showPanel(this, BackGroundPanel::create(self, core::Value::record({{"isQuickClose", false}})));
    auto panel = BasePanel::create<SettingPanel>(this, "SettingPanel");
    mPanel = panel;
    Command::showPanel(this, panel, core::Value::record({{"isShowAni", true}}));
}

void SettingControl::addSlot() {
    listen(EventNames::Notify_EnterForeground_Event, &SettingControl::onRefreshWhenForegroundCallback);
    listen(EventNames::Notify_FBLogin_Failed, &SettingControl::onFBLoginFailedCallback);
    listen(EventNames::Notify_Login_Platform, &SettingControl::onLoginPlatformCallback);
    listen(EventNames::Notify_Fetch_Self_FbInfo, &SettingControl::onFetchFBInfoCallback);
    listen(EventNames::Notify_Avatar_Complete, &SettingControl::onFBAvatarInfoCallback);
}

void SettingControl::onRefreshWhenForegroundCallback(const std::string&, const core::Value&) {
    if (auto panel = getPanel()) {
        panel->initView();
    }
}

void SettingControl::onFBLoginFailedCallback(const std::string&, const core::Value&) {
    // Without this the pending step would still run onWaitLimit() later and report a missing
    // answer for a connect that has already failed.
    cancelWaitLimit();
    mWaiting = false;
    NetworkDelegate::unlock();
    if (auto panel = getPanel()) {
        panel->setCloseEnabled(true);
    }
}

void SettingControl::onLoginPlatformCallback(const std::string&, const core::Value& data) {
    // The sign-in is stored before the profile is requested, and waitForPlatform() then gives the
    // profile its own full wait.
    loginInfo().takeSignIn(data);
    qz::PlatformService::getInstance().queryUserInfo();
    waitForPlatform();
}

void SettingControl::onFetchFBInfoCallback(const std::string&, const core::Value& data) {
    loginInfo().takeProfile(data);
    // Later profiles still update the stored data, but redraw nothing and leave the time limit
    // alone.
    if (isFetchFBInfo) {
        return;
    }
    // Must be set before refreshAvatarView() runs: with the flag still false, a profile without a
    // name or picture address would make the panel request it again, and so on without end.
    isFetchFBInfo = true;
    auto panel = getPanel();
    if (!panel) {
        return;
    }
    // A disabled close button marks a connect begun by onConnectFacebook(). A profile requested
    // while close is enabled does not extend the limit.
    if (!panel->isCloseEnabled()) {
        // The connect goes on: the picture gets the whole wait.
        armWaitLimit();
    }
    panel->refreshAvatarView();
}

void SettingControl::onFBAvatarInfoCallback(const std::string&, const core::Value&) {
    // The event names no picture: it is the popup's only once its own
    // picture has finished (loaded, or given up on).
    auto panel = getPanel();
    auto avatar = panel ? panel->getAvatar() : nullptr;
    if (!avatar || avatar->getState() == qz::NetImageView::State::Loading) {
        return;
    }
    mWaiting = false;
    NetworkDelegate::unlock();
    if (isFetchAvatar) {
        return;
    }
    isFetchAvatar = true;
    cancelWaitLimit();
    // The delayed step holds the panel weakly, so it neither keeps a closed popup alive nor
    // touches one that is gone.
    std::weak_ptr<SettingPanel> weak = panel;
    Tools::runFunWithDelay(
        panel,
        [weak] {
            if (auto p = weak.lock()) {
                p->setCloseEnabled(true);
            }
        },
        kAvatarShownDelay);
}

void SettingControl::onConnectFacebook() {
    auto panel = getPanel();
    if (!panel || !loginInfo().guest) {
        return;
    }
    panel->setCloseEnabled(false);
    qz::PlatformService::getInstance().letUserLogin(0);
    waitForPlatform();
}

void SettingControl::requestProfile() {
    qz::PlatformService::getInstance().queryUserInfo();
    waitForPlatform();
}

void SettingControl::onLogOut() {
    // A second press while the scene switch is pending changes nothing.
    if (mLeaving) {
        return;
    }
    mLeaving = true;
    qz::PlatformService::getInstance().logout();
    // Nothing of this account may reach the next one: requests still out
    // are dropped, and the models and the token are cleared.
    NetworkDelegate::leaveSession();
    GameManager::initSceneAndState("LoginScene");
}

void SettingControl::onGoFan() {
    const std::string url = CommonDefine::FACEBOOK_FANS_URL();
    if (url.empty()) {
        Debug::log("SettingControl: no fan page is set; nothing to open");
        return;
    }
    qz::PlatformService::getInstance().openUrlWithBrower(url);
}

void SettingControl::onClose() { removeSelf(); }

// Releases this popup's wait before the base teardown, so the lock does not outlast the popup.
// With no wait open the lock is left alone, since a server request may be holding it.
void SettingControl::destroyModule() {
    if (mWaiting) {
        endWait();
    }
    BaseControl::destroyModule();
}

void SettingControl::waitForPlatform() {
    mWaiting = true;
    NetworkDelegate::lock();
    armWaitLimit();
}

void SettingControl::endWait() {
    mWaiting = false;
    if (NetworkDelegate::pendingRequests() == 0) {
        NetworkDelegate::unlock();
    }
}

// Restarts the limit instead of adding a second one: if the connect press arms it at 0 s and the
// sign-in arrives at 15 s, it now runs out at 35 s, not 20 s. Without a panel there is nothing to
// carry the action, and no limit is set.
void SettingControl::armWaitLimit() {
    auto panel = getPanel();
    if (!panel) {
        return;
    }
    panel->stopActionByTag(kWaitLimitTag);
    std::weak_ptr<IControl> weak = weak_from_this();
    auto step = Tools::runFunWithDelay(
        panel,
        [weak] {
            if (auto self = std::static_pointer_cast<SettingControl>(weak.lock())) {
                self->onWaitLimit();
            }
        },
        kWaitLimit);
    // The tag is what lets the next armWaitLimit() or cancelWaitLimit() find this step.
    step->setTag(kWaitLimitTag);
}

void SettingControl::cancelWaitLimit() {
    if (auto panel = getPanel()) {
        panel->stopActionByTag(kWaitLimitTag);
    }
}

// Leaves the two fetch flags as they are, so an answer that arrives after the limit is still taken
// by its callback while the popup is open.
void SettingControl::onWaitLimit() {
    Debug::log("SettingControl: the platform gave no answer in %d s; the popup can be closed again",
               static_cast<int>(kWaitLimit));
    endWait();
    if (auto panel = getPanel()) {
        panel->setCloseEnabled(true);
    }
}

} // namespace app
