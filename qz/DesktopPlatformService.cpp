/*
 * Answers the game's platform calls on a machine that has none of these services. Calls the game
 * waits on post a failure or an empty result to QzNotificationCenter; the others log a line, do
 * nothing or hand an address to UrlOpener. The one piece of state that outlives a run is the
 * device id, which is looked for in memory, then in the key-value store, and generated when
 * neither has it.
 */
#include "qz/DesktopPlatformService.h"

#include "core/Log.h"
#include "engine/asset/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "qz/QzNotificationCenter.h"
#include "qz/UrlOpener.h"

#include <cstdio>
#include <random>

namespace qz {

namespace {

// Four random draws, each printed as eight hex digits, give an id of 32 characters. The zero
// padding keeps that length fixed: a draw of 31 becomes 0000001f. The buffer's ninth byte is for
// the terminating zero.
std::string freshDeviceId() {
    std::random_device rd;
    std::string id;
    char part[9];
    for (int i = 0; i < 4; ++i) {
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(rd()));
        id += part;
    }
    return id;
}

}  // namespace

DesktopPlatformService::DesktopPlatformService(std::shared_ptr<engine::KeyValueStore> store)
    : store_(std::move(store)) {}

DesktopPlatformService::~DesktopPlatformService() = default;

engine::KeyValueStore& DesktopPlatformService::store() {
    // Opened on first need, so a service built without a store touches no file until the id is
    // asked for.
    if (!store_) {
        store_ = std::make_shared<engine::KeyValueStore>(engine::FileUtils::instance().writablePath() + "native.json");
    }
    return *store_;
}

void DesktopPlatformService::openAppLaunch(const std::string& serverAddress) { launchAddress_ = serverAddress; }

void DesktopPlatformService::UnityAdsInit(const std::string& gameId, bool testMode) {
    core::Log::info("PlatformService: no rewarded videos on the desktop");
}

bool DesktopPlatformService::UnityAdsIsReady(const std::string& zone) { return false; }

void DesktopPlatformService::UnityAdsShow(const std::string& zone) {
    core::Log::info("PlatformService: no rewarded video to show on the desktop");
}

void DesktopPlatformService::downloadNewApp(const std::string& address) { UrlOpener::open(address); }

void DesktopPlatformService::openUrlWithBrower(const std::string& address) { UrlOpener::open(address); }

void DesktopPlatformService::letUserLogin(int type) {
    core::Log::info("PlatformService: no platform login on the desktop");
    // Posted whatever the login type, because the caller stays locked until an event arrives.
    QzNotificationCenter::getInstance().post("Notify_FBLogin_Failed");
}

void DesktopPlatformService::queryUserInfo() {
    // No profile exists to answer with; the failure event is what releases
    // the screens that wait for an answer.
    QzNotificationCenter::getInstance().post("Notify_FBLogin_Failed");
}

std::string DesktopPlatformService::getDeviceId() {
    if (!deviceId_.empty()) return deviceId_;
    auto& kv = store();
    deviceId_ = kv.getString(kDeviceIdKey);
    // An empty text from the store counts as having no id yet.
    if (deviceId_.empty()) {
        deviceId_ = freshDeviceId();
        kv.setString(kDeviceIdKey, deviceId_);
        // Flushed at once, so that the id handed out now is also the one the next run finds.
        kv.flush();
    }
    return deviceId_;
}

void DesktopPlatformService::logout() {}

void DesktopPlatformService::recharge(const std::string& orderId, const std::string& productId, double price,
                                      int count) {
    core::Log::info("PlatformService: no store on the desktop; purchase of " + productId + " failed");
    // Every purchase ends in this event, whatever the order, price or count.
    QzNotificationCenter::getInstance().post("Notify_Recharge_Failed");
}

namespace {
// A page without friends, marked when asked with a mark.
core::Value noFriends(std::int64_t mark) {
    // Mark 0 stands for an unmarked query and gives no data; mark 7 gives [none, none, 7], which
    // lets the asker match the answer to its query.
    return mark == 0 ? core::Value() : core::Value::list({core::Value(), core::Value(), mark});
}
}  // namespace

void DesktopPlatformService::queryFriendList(int, const std::string&, const std::string&, std::int64_t mark) {
    QzNotificationCenter::getInstance().post("Notify_Fetch_Friend_List", noFriends(mark));
}

void DesktopPlatformService::queryAppFriendList(int, const std::string&, const std::string&, std::int64_t mark) {
    QzNotificationCenter::getInstance().post("Notify_Fetch_Friend_List", noFriends(mark));
}

void DesktopPlatformService::inviteFriends(const std::string& message, const std::vector<std::string>& friendIds) {
    core::Log::info("PlatformService: no invitations on the desktop (" + std::to_string(friendIds.size()) +
                    " friends)");
}

bool DesktopPlatformService::getNotificationSettingType() { return false; }

void DesktopPlatformService::openNotificationSettings() {
    core::Log::info("PlatformService: no notification settings on the desktop");
}

}  // namespace qz
