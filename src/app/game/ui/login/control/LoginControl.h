#pragma once
// LoginControl: the login screen, opened by the login scene at start and
// after a log-out.
//
// On a phone each button logs in through the native platform account: the
// native answer ("Notify_Login_Platform", then for a social account the
// profile "Notify_Fetch_Self_FbInfo") is stored in the login record and
// "user.login" goes to the game server, whose reply opens the lobby. The
// waiting lock is taken after each native call and released by the next
// answer (a failed social login releases it with no tip). On desktops both
// buttons send the test login with the player id typed into the screen.

#include "app/framework/control/BaseControl.h"
#include "app/framework/manager/ModuleRegistry.h"
#include "core/Value.h"

#include <cstdint>
#include <memory>
#include <string>

namespace app {

class LoginPanel;

class LoginControl : public BaseControl {
public:
    static constexpr const char* kModuleName = "LoginControl";
    static constexpr ModuleId kModule{"login", kModuleName};
    static constexpr const char* kBackground = "images/login_pg.png";


    void createView(const core::Value& argu) override;
    void addSlot() override;
    void destroyModule() override;

    void onLoginPlatformCallback(const std::string& name, const core::Value& data);
    void onFetchFBInfoCallback(const std::string& name, const core::Value& data);
    void onFBLoginFailedCallback(const std::string& name, const core::Value& data);

    // 1 guest, 0 social.
    void login(int type);

    // 1 "ios", 2 "android", 3 any other platform.
    static int getDeviceType();
    // The native device id on "android", "1111" elsewhere.
    static std::string getDeviceId();

    // An id of a native answer as text: the native side gives ids as text or

    static std::string platformName();
    static bool isDesktop(const std::string& platform);

    std::shared_ptr<LoginPanel> getPanel() const { return mPanel.lock(); }

private:
    void sendLogin(int guest, const core::Value& facebookId);
    void desktopLogin();

    std::weak_ptr<LoginPanel> mPanel;
};

} // namespace app
