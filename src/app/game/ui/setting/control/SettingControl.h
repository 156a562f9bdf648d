#pragma once
// SettingControl: the settings popup, opened from the top bar. It shows the
// player id and the account, one sound switch for music and effects, the
// phone's notification permission with a way to the system settings, the
// fan page and a close button. A guest connects a social (Facebook) account
// here; a social player logs out, back to the login screen.
//
// Connect. The press disables the close button, starts the platform's
// social sign-in (letUserLogin(0)) and waits under the waiting lock:
//   "Notify_Login_Platform"     the sign-in is stored, the profile asked for
//   "Notify_Fetch_Self_FbInfo"  the profile is stored; the first one of the
//                               popup redraws the account part, with the
//                               player's picture
//   "Notify_Avatar_Complete"    the first one for the popup's own picture
//                               releases the lock and enables close 2 s later
//   "Notify_FBLogin_Failed"     the lock goes and close comes back at once
// The binding of the guest's progress to the social account is the top
// bar's, on the same events; the popup sends no request.
//
// The wait is bounded: when the platform has not moved the connect on for
// kWaitLimit seconds (no answer, or no picture that ever finishes), close
// comes back, and the lock goes unless a server request still holds it.
// Avatar events of other pictures (the top bar's) are not the popup's.

#include "app/framework/control/BaseControl.h"
#include "app/framework/manager/ModuleRegistry.h"

#include <memory>
#include <string>

namespace app {

class SettingPanel;

class SettingControl : public BaseControl {
public:
    static constexpr const char* kModuleName = "SettingControl";
    static constexpr ModuleId kModule{"setting", kModuleName};
    // From the popup's first picture to the close button.
    static constexpr double kAvatarShownDelay = 2.0;
    // The longest the popup waits for the platform between two steps.
    static constexpr double kWaitLimit = 20.0;

    void createView(const core::Value& argu) override;
    void addSlot() override;
    void removeSlot() override {}

    void onRefreshWhenForegroundCallback(const std::string& name, const core::Value& data);
    void onFBLoginFailedCallback(const std::string& name, const core::Value& data);
    void onLoginPlatformCallback(const std::string& name, const core::Value& data);
    void onFetchFBInfoCallback(const std::string& name, const core::Value& data);
    void onFBAvatarInfoCallback(const std::string& name, const core::Value& data);

    // A guest's connect.
    void onConnectFacebook();
    // The platform's log-out, the session ended, then the login scene.
    void onLogOut();
    // Hooks of the switches; they do nothing.
    void onSoundOn() {}
    void onSoundOff() {}
    void onNoticeOn() {}
    void onNoticeOff() {}
    // The fan page, opened outside the game.
    void onGoFan();
    void onClose();
    // A wait still under way ends with the popup.
    void destroyModule() override;

    // The profile asked for under the bounded wait (the account part lacks
    // the name or the picture's address).
    void requestProfile();

    std::shared_ptr<SettingPanel> getPanel() const { return mPanel.lock(); }
    bool isFetchFBInfo = false;
    bool isFetchAvatar = false;

private:
    void waitForPlatform();
    // The lock goes, unless a server request holds it; its answer releases it.
    void endWait();
    void armWaitLimit();
    void cancelWaitLimit();
    void onWaitLimit();

    std::weak_ptr<SettingPanel> mPanel;
    bool mLeaving = false;
    bool mWaiting = false;
};

} // namespace app
