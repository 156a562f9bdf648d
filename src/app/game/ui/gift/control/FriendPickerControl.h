#pragma once
// What the two friend pickers (send gifts, invite friends) share: a
// full-screen popup over a transparent, touch-swallowing frame; the friend
// list asked for one page at a time through FaceBookManager (each page
// reaches only the picker that asked, and a native side that never answers
// ends the wait after FaceBookManager::kNativeTimeout with a tip); and the
// guest's connect flow.
//
// Connecting a guest: the connect button starts the platform's social
// sign-in (no waiting lock). When the sign-in this picker started is
// reported ("Notify_Login_Platform"), the login record takes the new
// account's tickets, id and guest flag, the view follows the flag and the
// profile is asked for under the waiting lock; the profile
// ("Notify_Fetch_Self_FbInfo") fills the record's Facebook id, name and
// picture. The binding of the guest account to the social one is the top
// bar's; its "Notify_FBInfo_Update" (or the re-login's after a refused
// binding) makes the picker load its friends, as any account change does.

#include "app/framework/control/BaseControl.h"
#include "app/game/FaceBookManager.h"

#include <memory>
#include <string>

namespace app {

class FriendPickerPanel;

class FriendPickerControl : public BaseControl {
public:
    static constexpr const char* kTimeoutTip = "Your friends could not be loaded. Please try again later.";
    static constexpr int kPageSize = 10;

    // The frame, the panel without animation, then the view for the
    // player's guest flag.
    void createView(const core::Value& argu) override;
    // The connect flow's listeners and the picker's own, then, unless the
    // player is a guest, the first page.
    void addSlot() override;

    virtual void fetchFacebookFriends() = 0;
    // A row's tick changed: the select-all box follows.
    void selectFriend();
    // The social sign-in (letUserLogin with 0).
    void onConnectFacebook();

    std::shared_ptr<FriendPickerPanel> pickerPanel() const { return mPanel.lock(); }
    bool isWaitingForFriends() const { return mFriendQuery.pending(); }

protected:
    virtual std::shared_ptr<FriendPickerPanel> buildPanel() = 0;
    // A page, or its time-out (the lock is down by then).
    virtual void onFriendPage(const FriendPage& page) = 0;
    virtual void addOwnSlots() {}

    // Asks for one page for this picker; an earlier page still out goes to
    // nobody.
    void queryPage(FaceBookManager::FriendSource source, const std::string& after);

    FriendPageRequest mFriendQuery;

private:
    void onLoginPlatform(const std::string& name, const core::Value& data);
    void onSelfFbInfo(const std::string& name, const core::Value& data);
    void onFBInfoUpdate(const std::string& name, const core::Value& data);

    std::weak_ptr<FriendPickerPanel> mPanel;
    bool mConnecting = false;
    bool mAwaitingProfile = false;
};

} // namespace app
