#pragma once
// The app's platform services: store purchases, social login and friends,
// rewarded videos, device queries and outside addresses.
//
// Calls that the game awaits are answered with native events, posted to the
// QzNotificationCenter and so delivered on a later frame, never inside the
// call:
//   letUserLogin(1 guest | 0 social) -> "Notify_Login_Platform"
//                                       {zrsso, zrperson, uid, type} or "Notify_FBLogin_Failed"
//   queryUserInfo()                  -> "Notify_Fetch_Self_FbInfo" {fb_id, name, url}
//                                       (the desktop: "Notify_FBLogin_Failed")
//   recharge(order, product, price, n) -> exactly one of "Notify_Recharge_Success" or
//                                       "Notify_Recharge_Failed"
//   queryFriendList / queryAppFriendList(pageSize, before, after, mark)
//                                    -> "Notify_Fetch_Friend_List"
//                                       [[{id, name, url}...], {next, before, after}] or none;
//                                       with a mark other than 0 always a list, the mark its
//                                       third element ([friends or none, cursors or none, mark]),
//                                       so that the asker can tell its page from another's
//   UnityAdsShow(zone)               -> "Notify_Unity_Ads" when a video was watched to its end
// The rest answer directly (getDeviceId, UnityAdsIsReady,
// getNotificationSettingType) or not at all.
//
// Two implementations: DesktopPlatformService (what a desktop without those
// services can do) and FakePlatformService (scripted, for tests and local
// play). getInstance() gives the one in use, the desktop one unless another
// was installed; the bridge setting picks one by name (selectByName).

#include "core/Value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qz {

class PlatformService {
public:
    virtual ~PlatformService() = default;

    // The implementation in use. The reference stays valid until the next
    // setInstance, selectByName or reset.
    static PlatformService& getInstance();
    static void setInstance(std::shared_ptr<PlatformService> service);
    // "desktop" or "fake" (the fake with the local-play account). False
    // (logged, nothing changed) for any other name.
    static bool selectByName(std::string_view name);
    static void reset();

    // Once at start, with the game server's address.
    virtual void openAppLaunch(const std::string& serverAddress) = 0;
    virtual void UnityAdsInit(const std::string& gameId, bool testMode) = 0;
    virtual bool UnityAdsIsReady(const std::string& zone) = 0;
    virtual void UnityAdsShow(const std::string& zone) = 0;
    // Opens the store page of a newer app.
    virtual void downloadNewApp(const std::string& address) = 0;
    // Opens an address outside the game. Nothing comes back.
    virtual void openUrlWithBrower(const std::string& address) = 0;

    virtual void letUserLogin(int type) = 0;
    virtual void queryUserInfo() = 0;
    virtual std::string getDeviceId() = 0;
    virtual void logout() = 0;

    virtual void recharge(const std::string& orderId, const std::string& productId, double price, int count) = 0;

    // mark: 0 for an unmarked page, else a number the answer carries back.
    virtual void queryFriendList(int pageSize, const std::string& before, const std::string& after,
                                 std::int64_t mark) = 0;
    virtual void queryAppFriendList(int pageSize, const std::string& before, const std::string& after,
                                    std::int64_t mark) = 0;
    // Sends the platform's invitation; nothing is awaited.
    virtual void inviteFriends(const std::string& message, const std::vector<std::string>& friendIds) = 0;

    // Whether the player allows notifications.
    virtual bool getNotificationSettingType() = 0;
    virtual void openNotificationSettings() = 0;
};

}  // namespace qz
