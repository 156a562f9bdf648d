#pragma once
// TopBarControl: the module of the bar at the top of the lobby (created with
// true) and of every machine (false). It shows TopBarPanel at the top centre
// of the screen and turns the game's events into the panel's redraws:
//
//   "Notify_UserInfo_Update" [dropWinGold]  gold counts in 1 s, experience
//                                           and VIP redrawn, then the
//                                           account-switch mark cleared
//   "Notify_GoldChange"                     gold counts in 3 s
//   "Notify_Fly_Coins" {gold}               gold counts up by gold in 1 s;
//                                           the VIP badge redrawn always
//   "Notify_UserInfo_GameQuest"             the quest sign redrawn
//   "Notify_UserLevelUp" {type}             the level-up sound, then the
//                                           level-up popup with the type
//
// The machine control bar calls spinSubAccount, lockUI and unLockUI; the
// bar's buttons open their screens by module name.
//
// Binding a guest to Facebook. Whichever screen starts the Facebook sign-in
// (this bar's connect button, the settings, the friend pickers), the bar
// does the binding:
//   1. "Notify_Login_Platform": the account the bar knew before the event
//      (its own copy, so it does not matter which listener of the event runs
//      first and overwrites the login model) becomes the guest account of
//      this sign-in; the model takes the new tickets, the switch mark is
//      set, the profile is asked for under the waiting lock, and one binding
//      is armed.
//   2. "Notify_Fetch_Self_FbInfo": the model takes the profile; the armed
//      binding, if any, is sent once ("user.guestBindFaceBook") when the
//      account before the sign-in was a guest.
//   3. The reply: errorcode 0 makes the guest account the Facebook one
//      (token, seed and user id kept; "Notify_FBInfo_Update"); another
//      errorcode means the Facebook account has a game account of its own,
//      which is logged in to instead ("user.login", the login reply keeps
//      the scene). A binding or re-login that fails restores the guest's
//      login model, so nothing is ever sent under the guest's token with a
//      Facebook identity.
// The reply is handled even when the bar has gone with its scene: the
// server has already changed the account.

#include "app/framework/control/BaseControl.h"
#include "app/framework/manager/ModuleRegistry.h"
#include "core/Value.h"

#include <cstdint>
#include <memory>
#include <string>

namespace app {

class TopBarPanel;

class TopBarControl : public BaseControl {
public:
    static constexpr const char* kModuleName = "TopBarControl";
    static constexpr ModuleId kModule{"lobby", kModuleName};

    // The identity fields of the login model.
    struct Account {
        std::string zruid, zrsso, zrperson, fb_id, name, avatarUrl;
        bool guest = false;
        static Account ofLoginModel();
        void toLoginModel() const;
    };

    void createView(const core::Value& argu) override;
    void addSlot() override;
    void removeSlot() override;
    void destroyModule() override;

    // --- The machine control bar --------------------------------------------
    void spinSubAccount(std::int64_t curBetGold);
    void lockUI();
    void unLockUI();

    // --- The bar's buttons --------------------------------------------------
    void openVip();
    void openShop();
    void openPigBank();
    void openSetting();
    // 1 the daily-quest tab, 2 the game-quest tab.
    void openQuest(int sign);
    void onBackLobby();
    void connectFBAccount();

    // --- Listeners ------------------------------------------------------------
    void onUserInfUpdateCallback(const std::string& name, const core::Value& data);
    void onGoldChangeCallback(const std::string& name, const core::Value& data);
    void onFlyCoinsCallback(const std::string& name, const core::Value& data);
    void onGameQuestCallback(const std::string& name, const core::Value& data);
    void onUserLevelUpCallback(const std::string& name, const core::Value& data);
    void onLoginPlatformCallback(const std::string& name, const core::Value& data);
    void onFetchFBInfoCallback(const std::string& name, const core::Value& data);
    void onFBLoginFailedCallback(const std::string& name, const core::Value& data);

    std::shared_ptr<TopBarPanel> getPanel() const { return mPanel.lock(); }
    bool isLobbyBar() const { return mIsLobby; }
    const std::string& getGuestUserId() const { return guestUserId; }
    bool isBindingArmed() const { return isNeedGuestBind; }

private:
    void sendGuestBind();

    std::weak_ptr<TopBarPanel> mPanel;
    bool mIsLobby = true;
    // The guest account of the sign-in under way (step 1), and the account
    // the bar last knew, renewed by its own writes.
    std::string guestUserId;
    Account mGuestAccount;
    Account mAccount;
    // A sign-in has armed one binding that its profile answer has not sent yet.
    bool isNeedGuestBind = false;
};

} // namespace app
