/*
 * Runs the part of a friend picker that does not depend on its kind: showing the panel, asking for
 * pages and connecting a guest. Derived classes supply the panel, the choice of friend source and
 * the handling of a page. Two flags, mConnecting and mAwaitingProfile, make the picker react only
 * to a sign-in and a profile it is waiting for, while an account update reloads the friends
 * whoever caused it.
 */
#include "app/game/ui/gift/control/FriendPickerControl.h"

#include "app/base/Debug.h"
#include "app/base/EventNames.h"
#include "app/data/GameDataCenter.h"
#include "app/framework/command/Command.h"
#include "app/framework/view/BackGroundPanel.h"
#include "app/game/ui/gift/view/FriendPickerPanel.h"
#include "qz/PlatformService.h"

namespace app {

void FriendPickerControl::createView(const core::Value&) {
    // No dimming: the picker covers the window below it whole, and a tap
    // beside its content does nothing.
    auto self = std::static_pointer_cast<BaseControl>(shared_from_this());
    Command::showPanel(this, BackGroundPanel::create(self, core::Value::record({{"filterAlpha", 0}})));
    auto panel = buildPanel();
    mPanel = panel;
    Command::showPanel(this, panel);
    panel->refreshView(GameDataCenter::instance().LoginInfo->guest);
}

void FriendPickerControl::addSlot() {
    listen(EventNames::Notify_Login_Platform, &FriendPickerControl::onLoginPlatform);
    listen(EventNames::Notify_Fetch_Self_FbInfo, &FriendPickerControl::onSelfFbInfo);
    listen(EventNames::Notify_FBInfo_Update, &FriendPickerControl::onFBInfoUpdate);
    addOwnSlots();
    // A guest's first page is asked for later, by onFBInfoUpdate, once the account update is
    // reported.
    if (!GameDataCenter::instance().LoginInfo->guest)
        fetchFacebookFriends();
}

void FriendPickerControl::queryPage(FaceBookManager::FriendSource source, const std::string& after) {
    std::weak_ptr<IControl> weak = weak_from_this();
    mFriendQuery = FaceBookManager::getInstance().queryFriendPage(
        source, kPageSize, "", after, [weak](const FriendPage& page) {
            // The request may outlive the picker, so the callback holds it weakly; a picker
            // already being destroyed takes no page either.
            auto self = std::static_pointer_cast<FriendPickerControl>(weak.lock());
            if (!self || self->isDestroying())
                return;
            if (!page.answered) {
                // What the list showed stays; the player may close or try later.
                Command::showTips(kTimeoutTip);
                return;
            }
            self->onFriendPage(page);
        });
}

void FriendPickerControl::selectFriend() {
    if (auto panel = pickerPanel())
        panel->checkSelectAll();
}

void FriendPickerControl::onConnectFacebook() {
    mConnecting = true;
    qz::PlatformService::getInstance().letUserLogin(0);
}

void FriendPickerControl::onLoginPlatform(const std::string&, const core::Value& data) {
    // Only the sign-in this picker started; the top bar handles every one.
    if (!mConnecting)
        return;
    // Cleared at once, so a later sign-in started elsewhere is ignored until the connect button is
    // pressed again.
    mConnecting = false;
    auto& login = *GameDataCenter::instance().LoginInfo;
    login.takeSignIn(data);
    if (auto panel = pickerPanel())
        panel->refreshView(login.guest);
    // Set before the query, so a profile reported during the call itself would still be accepted.
    mAwaitingProfile = true;
    FaceBookManager::getInstance().queryProfile();
}

void FriendPickerControl::onSelfFbInfo(const std::string&, const core::Value& data) {
    if (!mAwaitingProfile)
        return;
    mAwaitingProfile = false;
    auto& login = *GameDataCenter::instance().LoginInfo;
    login.takeProfile(data);
}

void FriendPickerControl::onFBInfoUpdate(const std::string&, const core::Value&) { fetchFacebookFriends(); }

} // namespace app
