/*
 * Runs the bar at the top of the screen: it passes calls from the machine bar and the buttons on
 * to the panel or to other modules, and redraws the panel when data events arrive. Its longest
 * path turns a guest into a Facebook account. The platform sign-in event saves the guest account
 * and asks for the profile, the profile event sends the binding request, and the reply either
 * completes it, logs in to an account that already exists, or puts the guest back. The login model
 * is shared with other code, so the bar keeps its own copies in mAccount and mGuestAccount to know
 * what came before.
 */
#include "app/game/ui/lobby/control/TopBarControl.h"

#include "app/base/Debug.h"
#include "app/base/EventNames.h"
#include "app/data/GameDataCenter.h"
#include "app/data/parser/ModelAccess.h"
#include "app/framework/command/Command.h"
#include "app/game/CommonDefine.h"
#include "app/game/GameManager.h"
#include "app/game/ui/lobby/view/TopBarPanel.h"
#include "app/game/ui/login/control/LoginControl.h"
#include "app/game/util/AudioManager.h"
#include "app/game/util/Notify.h"
#include "app/network/NetworkDelegate.h"
#include "qz/PlatformService.h"

namespace app {

namespace {

// Hands out the one shared model by reference, so a write through it is seen by every reader at
// once.
LoginInfo& loginInfo() { return *GameDataCenter::instance().LoginInfo; }

// A guest or a re-login that did not go through: the guest's account comes
// back whole, so the tickets, the flag and the token agree again. The bar
// (when it is still there) shows the connect button again.
void restoreGuest(const TopBarControl::Account& guest, const std::weak_ptr<TopBarControl>& bar,
                  const char* what) {
    Debug::logError("TopBarControl: %s failed; the guest account stays", what);
    // The model is put back before the panel is looked up, so the guest returns even when the bar
    // has closed, and the redraw comes after the data is whole.
    guest.toLoginModel();
    ModelAccess::setGuestBindFBLogin(false);
    if (auto control = bar.lock()) {
        if (auto panel = control->getPanel()) panel->refreshAvatarView();
    }
}

// The Facebook account already has a game account of its own: log in to
// it; the login reply redraws the bar in place of entering the lobby again.
void loginFacebookAccount(const TopBarControl::Account& guest, const std::weak_ptr<TopBarControl>& bar) {
    const LoginInfo& info = loginInfo();
    // The tickets and the Facebook id come from the model, where the sign-in and profile events
    // have put them; the guest's values are kept only for a failure.
    core::Value fields = core::Value::record({{"id", 0},
                                              {"lang", "en"},
                                              {"sso", info.zrsso},
                                              {"person", info.zrperson},
                                              {"deviceType", LoginControl::getDeviceType()},
                                              {"deviceId", LoginControl::getDeviceId()},
                                              {"guest", 0},
                                              {"facebookId", info.fb_id}});
    NetworkDelegate::sendMessage("user.login", fields, [guest, bar](const ServerLink::Reply& reply) {
        if (!reply.ok) restoreGuest(guest, bar, "the login to the Facebook account");
    });
    // Raised while the login is under way; a failed reply lowers it again through restoreGuest.
    ModelAccess::setGuestBindFBLogin(true);
}

} // namespace

// --- Account -----------------------------------------------------------------

TopBarControl::Account TopBarControl::Account::ofLoginModel() {
    const LoginInfo& info = loginInfo();
    // The values are matched to the members by position, so a change in the order of Account's
    // members must be repeated here; swapped strings would still compile.
    return Account{info.zruid, info.zrsso, info.zrperson, info.fb_id, info.name, info.avatarUrl, info.guest};
}

// The reverse of ofLoginModel: a field added to one must be added to the other, or a restored
// guest would keep that field from the Facebook account.
void TopBarControl::Account::toLoginModel() const {
    LoginInfo& info = loginInfo();
    info.zruid = zruid;
    info.zrsso = zrsso;
    info.zrperson = zrperson;
    info.fb_id = fb_id;
    info.name = name;
    info.avatarUrl = avatarUrl;
    info.guest = guest;
}

// --- Life ----------------------------------------------------------------------

void TopBarControl::createView(const core::Value& argu) {
    // The lobby's bar unless the scene says false (or 0).
    mIsLobby = argu.isBool() ? argu.asBool() : argu.isNumber() ? argu.asDouble() != 0 : true;
    // This first copy is what onLoginPlatformCallback later saves as the guest, so it has to exist
    // before a sign-in can arrive.
    mAccount = Account::ofLoginModel();
    // An argument of false or 0 gives isLobby false; true, 1, a string or no argument gives true.
    auto panel = BasePanel::create<TopBarPanel>(this, "TopBarPanel", core::Value::record({{"isLobby", mIsLobby}}));
    mPanel = panel;
    Command::showDecoratePanel(this, panel, DecorateDirection::CentreTop);
}

void TopBarControl::addSlot() {
    listen(EventNames::Notify_UserInfo_Update, &TopBarControl::onUserInfUpdateCallback);
    listen(EventNames::Notify_GoldChange, &TopBarControl::onGoldChangeCallback);
    listen(EventNames::Notify_Fly_Coins, &TopBarControl::onFlyCoinsCallback);
    listen(EventNames::Notify_UserInfo_GameQuest, &TopBarControl::onGameQuestCallback);
    listen(EventNames::Notify_UserLevelUp, &TopBarControl::onUserLevelUpCallback);
    listen(EventNames::Notify_Login_Platform, &TopBarControl::onLoginPlatformCallback);
    listen(EventNames::Notify_Fetch_Self_FbInfo, &TopBarControl::onFetchFBInfoCallback);
    listen(EventNames::Notify_FBLogin_Failed, &TopBarControl::onFBLoginFailedCallback);
}

// The listeners are the control's own (listen): its teardown removes them.
void TopBarControl::removeSlot() {}

void TopBarControl::destroyModule() { BaseControl::destroyModule(); }

// --- The machine control bar ---------------------------------------------------

void TopBarControl::spinSubAccount(std::int64_t curBetGold) {
    // With no panel the call does nothing, as in the other forwards to the panel.
    if (auto panel = getPanel()) panel->spinSubAccountView(curBetGold);
}

void TopBarControl::lockUI() {
    if (auto panel = getPanel()) panel->lockUI();
}

void TopBarControl::unLockUI() {
    if (auto panel = getPanel()) panel->unLockUI();
}

// --- Buttons ---------------------------------------------------------------------

void TopBarControl::openVip() { Command::createModule("VipControl"); }

void TopBarControl::openShop() { Command::createModule("ShopControl"); }

void TopBarControl::openPigBank() { Command::createModule("PigBankControl"); }

void TopBarControl::openSetting() { Command::createModule("SettingControl"); }

void TopBarControl::openQuest(int sign) { Command::createModule("QuestControl", sign); }

void TopBarControl::onBackLobby() { GameManager::initSceneAndState("LobbyScene"); }

void TopBarControl::connectFBAccount() {
    if (!loginInfo().guest) {
        return;
    }
    // Nothing is awaited here: the outcome comes back as an event, and a successful sign-in goes
    // on in onLoginPlatformCallback.
    qz::PlatformService::getInstance().letUserLogin(0);
}

// --- Redraws ---------------------------------------------------------------------

void TopBarControl::onUserInfUpdateCallback(const std::string&, const core::Value& data) {
    auto panel = getPanel();
    if (!panel) return;
    panel->updateGold(data);
    panel->updateExp();
    panel->updateVip();
    // Ends the switching state that onLoginPlatformCallback turned on.
    panel->setSwitchAccount(false);
}

void TopBarControl::onGoldChangeCallback(const std::string&, const core::Value&) {
    if (auto panel = getPanel()) panel->refreshHourRewardView();
}

void TopBarControl::onFlyCoinsCallback(const std::string&, const core::Value& data) {
    auto panel = getPanel();
    if (!panel) return;
    const core::Value gold = data.get("gold");
    // An event without a numeric gold leaves the shown amount alone, while the VIP part is still
    // redrawn.
    if (gold.isNumber()) panel->updatePayGold(gold.asDouble());
    panel->updateVip();
}

void TopBarControl::onGameQuestCallback(const std::string&, const core::Value&) {
    if (auto panel = getPanel()) panel->refreshQuestView();
}

void TopBarControl::onUserLevelUpCallback(const std::string&, const core::Value& data) {
    AudioManager::play(core::Value(CommonDefine::AudioID::Effect_Level_Up));
    // A rise of levels carries the level it started from; a VIP rise only its type.
    Command::createModule("LevelupControl", data.has("fromLevel") ? data : data.get("type"));
}

// --- Binding ---------------------------------------------------------------------

void TopBarControl::onLoginPlatformCallback(const std::string&, const core::Value& data) {
    // Other listeners of this event write the same fields; the account before
    // it is the bar's own copy, whatever ran first.
    mGuestAccount = mAccount;
    // Must be read before mAccount is overwritten below. It stays empty when the account was no
    // guest, and onFetchFBInfoCallback then sends no binding.
    guestUserId = mAccount.guest ? mAccount.zruid : std::string();

    LoginInfo& info = loginInfo();
    info.takeSignIn(data);
    mAccount.zrsso = info.zrsso;
    mAccount.zrperson = info.zrperson;
    mAccount.zruid = info.zruid;
    mAccount.guest = info.guest;

    // Set before the profile is asked for, so that its arrival is taken as a step of the binding;
    // the lock taken below is released there.
    isNeedGuestBind = true;
    if (auto panel = getPanel()) panel->setSwitchAccount(true);
    qz::PlatformService::getInstance().queryUserInfo();
    NetworkDelegate::lock();
}

void TopBarControl::onFetchFBInfoCallback(const std::string&, const core::Value& data) {
    LoginInfo& info = loginInfo();
    info.takeProfile(data);
    mAccount.fb_id = info.fb_id;
    mAccount.name = info.name;
    mAccount.avatarUrl = info.avatarUrl;

    auto panel = getPanel();
    if (panel) panel->profileArrived();
    if (isNeedGuestBind) {
        // Cleared first, so a later profile event neither unlocks nor sends the binding a second
        // time.
        isNeedGuestBind = false;
        NetworkDelegate::unlock();
        if (panel) panel->refreshAvatarView();
        if (!guestUserId.empty()) sendGuestBind();
        return;
    }
    // The panel's own request for a missing profile.
    if (panel && panel->takeProfileRequest()) {
        NetworkDelegate::unlock();
        panel->refreshAvatarView();
    }
}

void TopBarControl::onFBLoginFailedCallback(const std::string&, const core::Value&) {
    // A desktop answers the panel's profile request this way; its lock must
    // not stay up. A failed sign-in of the connect button took no lock.
    auto panel = getPanel();
    if (panel && panel->takeProfileRequest()) NetworkDelegate::unlock();
}

void TopBarControl::sendGuestBind() {
    const LoginInfo& info = loginInfo();
    const core::Value fields = core::Value::record(
        {{"guestUserId", guestUserId}, {"sso", info.zrsso}, {"person", info.zrperson}, {"facebookId", info.fb_id}});
    // The reply may come after the bar is gone, so the callback owns a copy of the guest and holds
    // the bar only weakly, without keeping it alive.
    const Account guest = mGuestAccount;
    std::weak_ptr<TopBarControl> bar = std::static_pointer_cast<TopBarControl>(shared_from_this());
    NetworkDelegate::sendMessage("user.guestBindFaceBook", fields, [guest, bar](const ServerLink::Reply& reply) {
        if (!reply.ok) {
            restoreGuest(guest, bar, "the guest binding");
            return;
        }
        const core::Value code = reply.payload.get("errorcode");
        // A reply with no errorcode or with 0 counts as bound; 3, or the text "0", does not and
        // leads to the Facebook account's own login.
        const bool bound = code.isAbsent() || (code.isNumber() && code.asDouble() == 0);
        if (!bound) {
            loginFacebookAccount(guest, bar);
            return;
        }
        const std::string token = reply.payload.getString("token");
        // An empty token leaves the present secrets in place, just as an empty userId below keeps
        // the present zruid.
        if (!token.empty()) ModelAccess::setLoginSecrets(token, reply.payload.getString("encryptSeed"));
        const std::string userId = LoginInfo::idText(reply.payload.get("userId"));
        if (!userId.empty()) loginInfo().zruid = userId;
        // Copied after the model has its final id, so the next sign-in starts from the bound
        // account.
        if (auto control = bar.lock()) control->mAccount = Account::ofLoginModel();
        // Sent even when the bar has closed, since the model has changed for other listeners too.
        Notify::dispatch(EventNames::Notify_FBInfo_Update);
    });
}

} // namespace app
