/*
 * Shows the login screen and carries a sign-in through to the "user.login" message. On desktops
 * login() sends that message at once; on phones it asks the platform service and the rest runs
 * from events. A guest's sign-in event leads straight to the message, while for other accounts the
 * profile is queried first and its event sends it. The steps pass their data through the shared
 * LoginInfo, so each handler stores what it received before the next step reads it.
 */
#include "app/game/ui/login/control/LoginControl.h"

#include "app/base/Debug.h"
#include "app/base/EventNames.h"
#include "app/data/GameDataCenter.h"
#include "app/framework/command/Command.h"
#include "app/network/NetworkDelegate.h"
#include "app/game/ui/login/view/LoginPanel.h"
#include "app/game/util/Notify.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "config/Settings.h"
#include "init/VersionNode.h"
#include "qz/PlatformService.h"

namespace app {

namespace {

LoginInfo& loginInfo() { return *GameDataCenter::instance().LoginInfo; }
void lockWait() { NetworkDelegate::lock(); }
void unlockWait() { NetworkDelegate::unlock(); }
void send(const std::string& action, const core::Value& fields) { NetworkDelegate::sendMessage(action, fields); }

} // namespace

std::string LoginControl::platformName() { return Settings::instance().platform(); }

// Tests for the two phone names, so any other platform string, even an empty one, takes the
// desktop path.
bool LoginControl::isDesktop(const std::string& platform) { return platform != "ios" && platform != "android"; }

// The result is sent as deviceType; 3 covers whatever is neither phone, the same number
// desktopLogin() writes directly.
int LoginControl::getDeviceType() {
    const std::string p = platformName();
    if (p == "ios")
        return 1;
    if (p == "android")
        return 2;
    return 3;
}

std::string LoginControl::getDeviceId() {
    if (platformName() == "android")
        return qz::PlatformService::getInstance().getDeviceId();
    return "1111";
}

void LoginControl::createView(const core::Value& argu) {
    auto bg = engine::Sprite::create(kBackground);
    bg->setName("login_pg");
    Command::sizeMissingBackdrop(bg);
    Command::showBackgroud(this, bg);

    auto panel = BasePanel::create<LoginPanel>(this, "LoginPanel");
    mPanel = panel;
    Command::showPanel(this, panel, argu);

    auto version = VersionNode::create();
    version->setName("VersionNode");
    Command::showDecoratePanel(this, version, DecorateDirection::RightBottom);
    // Cleared whenever the login view is built, so a value left from an earlier session doesn't
    // carry over.
    loginInfo().isGuestBindFBLogin = false;
}

// On phones these listeners continue the sign-in after login() has returned; without them the
// platform's answers would not reach this control.
void LoginControl::addSlot() {
    listen(EventNames::Notify_Login_Platform, &LoginControl::onLoginPlatformCallback);
    listen(EventNames::Notify_Fetch_Self_FbInfo, &LoginControl::onFetchFBInfoCallback);
    listen(EventNames::Notify_FBLogin_Failed, &LoginControl::onFBLoginFailedCallback);
}

void LoginControl::destroyModule() { BaseControl::destroyModule(); }

void LoginControl::login(int type) {
    if (!isDesktop(platformName())) {
        qz::PlatformService::getInstance().letUserLogin(type);
        lockWait();
        return;
    }
    desktopLogin();
}

// The typed number serves as both ids: 42 gives id 42, facebookId "42" and fb_id "42". With no
// panel or no number, both message keys are left out and fb_id becomes empty.
void LoginControl::desktopLogin() {
    std::optional<std::int64_t> id;
    if (auto panel = mPanel.lock())
        id = panel->getUserID();
    LoginInfo& info = loginInfo();
    info.guest = false;
    info.name = "hhh";
    info.fb_id = id ? std::to_string(*id) : std::string();
    info.avatarUrl = "avatar";

    // A field whose value is nothing (no number typed) stays out.
    core::Value fields = core::Value::record();
    if (id)
        fields.set("id", *id);
    fields.set("lang", "en");
    fields.set("sso", "");
    fields.set("person", "");
    fields.set("deviceType", 3);
    fields.set("deviceId", "1111");
    fields.set("guest", 0);
    if (id)
        fields.set("facebookId", std::to_string(*id));
    send("user.login", fields);
}

void LoginControl::sendLogin(int guest, const core::Value& facebookId) {
    core::Value fields = core::Value::record({{"id", 0},
                                              {"lang", "en"},
                                              {"sso", loginInfo().zrsso},
                                              {"person", loginInfo().zrperson},
                                              {"deviceType", getDeviceType()},
                                              {"deviceId", getDeviceId()},
                                              {"guest", guest}});
    // An absent value leaves the key out of the message altogether instead of sending it empty.
    if (!facebookId.isAbsent())
        fields.set("facebookId", facebookId);
    send("user.login", fields);
}

void LoginControl::onLoginPlatformCallback(const std::string&, const core::Value& data) {
    LoginInfo& info = loginInfo();
    // Must come first: the guest test below, and the zrsso and zrperson that sendLogin() reads,
    // all use this same LoginInfo.
    info.takeSignIn(data);
    if (info.guest) {
        sendLogin(1, {});
        return;
    }
    // An account that is not a guest sends nothing yet; onFetchFBInfoCallback() completes the
    // login when the profile arrives.
    qz::PlatformService::getInstance().queryUserInfo();
    lockWait();
}

void LoginControl::onFetchFBInfoCallback(const std::string&, const core::Value& data) {
    LoginInfo& info = loginInfo();
    // Stored before sending, because the facebookId of the message is read back from info.fb_id.
    info.takeProfile(data);
    sendLogin(0, info.fb_id);
}

// Releases the wait lock that login() or onLoginPlatformCallback() took, and sends no message.
void LoginControl::onFBLoginFailedCallback(const std::string&, const core::Value&) { unlockWait(); }

} // namespace app
