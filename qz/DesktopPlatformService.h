#pragma once
// The platform services of a desktop build, which has no store, no social
// platform, no rewarded videos and no notification settings.
//
// Every awaited call still gets its answer (the game's waiting lock has no
// time-out), posted for a later frame: a login or profile query answers
// "Notify_FBLogin_Failed", a purchase "Notify_Recharge_Failed", a friend query
// "Notify_Fetch_Friend_List" without friends (no data, or only the query's
// mark). Videos are never
// ready, notifications are reported off, invitations are only logged.
//
// The device id is made once, at random, and kept in the key-value store, so
// it stays the same from run to run. Addresses to open go through UrlOpener
// (http and https only).

#include "qz/PlatformService.h"

#include <memory>
#include <string>

namespace engine {
class KeyValueStore;
}

namespace qz {

class DesktopPlatformService : public PlatformService {
public:
    // `store` keeps the device id; without one, "native.json" in the writable
    // folder is opened when the id is first asked for.
    explicit DesktopPlatformService(std::shared_ptr<engine::KeyValueStore> store = nullptr);
    ~DesktopPlatformService() override;

    static constexpr const char* kDeviceIdKey = "qz.deviceId";

    // The server address given at start.
    const std::string& launchAddress() const { return launchAddress_; }

    void openAppLaunch(const std::string& serverAddress) override;
    void UnityAdsInit(const std::string& gameId, bool testMode) override;
    bool UnityAdsIsReady(const std::string& zone) override;
    void UnityAdsShow(const std::string& zone) override;
    void downloadNewApp(const std::string& address) override;
    void openUrlWithBrower(const std::string& address) override;

    void letUserLogin(int type) override;
    void queryUserInfo() override;
    std::string getDeviceId() override;
    void logout() override;

    void recharge(const std::string& orderId, const std::string& productId, double price, int count) override;

    void queryFriendList(int pageSize, const std::string& before, const std::string& after,
                         std::int64_t mark) override;
    void queryAppFriendList(int pageSize, const std::string& before, const std::string& after,
                            std::int64_t mark) override;
    void inviteFriends(const std::string& message, const std::vector<std::string>& friendIds) override;

    bool getNotificationSettingType() override;
    void openNotificationSettings() override;

private:
    engine::KeyValueStore& store();

    std::shared_ptr<engine::KeyValueStore> store_;
    std::string launchAddress_;
    std::string deviceId_;
};

}  // namespace qz
