#include "app/game/FaceBookManager.h"

#include "app/base/Debug.h"
#include "app/base/EventNames.h"
#include "app/network/NetworkDelegate.h"
#include "app/game/util/Notify.h"
#include "app/game/util/UserDefault.h"
#include "engine/asset/FileUtils.h"
#include "engine/platform/Json.h"
#include "qz/PlatformService.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace app {

namespace {

std::string saved(const std::string& key) { return UserDefault::getStringForKey(key); }

// A friend's id as the map's key: the text of a text or a number id.
std::string idKey(const core::Value& id) {
    if (id.isString())
        return id.asString();
    if (id.isNumber())
        return id.toString();
    return {};
}

} // namespace

FaceBookManager& FaceBookManager::getInstance() {
    static FaceBookManager instance;
    return instance;
}

std::string FaceBookManager::friendFilePath() {
    return engine::FileUtils::instance().writablePath() + kFriendFile;
}
std::string FaceBookManager::appFriendFilePath() {
    return engine::FileUtils::instance().writablePath() + kAppFriendFile;
}

void FaceBookManager::reset() {
    slots.clear();
    fbFriends = core::Value::record();
    fbFriendsInApp = core::Value::record();
    fetchingFriends = false;
    fetchingAppFriends = false;
}

void FaceBookManager::init(bool first) {
    slots.clear();
    slots += Notify::subscribe(EventNames::Notify_Fetch_Friend_List,
                               [this](const std::string& n, const core::Value& d) { onFetchFriendCallback(n, d); });
    if (first) {
        fbFriends = core::Value::record();
        fbFriendsInApp = core::Value::record();
        std::error_code ec;
        std::filesystem::remove(friendFilePath(), ec);
        std::filesystem::remove(appFriendFilePath(), ec);
        fetchFriends();
        return;
    }
    fbFriends = readMap(friendFilePath());
    if (fbFriends.empty())
        fetchFriends();
    fbFriendsInApp = readMap(appFriendFilePath());
}

void FaceBookManager::fetchFriends() {
    fetchingFriends = true;
    qz::PlatformService::getInstance().queryFriendList(kPageSize, saved("friend_cursors_before"),
                                                       saved("friend_cursors_after"));
    NetworkDelegate::lock();
}

void FaceBookManager::fetchAppFriends() {
    fetchingAppFriends = true;
    qz::PlatformService::getInstance().queryAppFriendList(kPageSize, saved("app_friend_cursors_before"),
                                                          saved("app_friend_cursors_after"));
    NetworkDelegate::lock();
}

void FaceBookManager::onFetchFriendCallback(const std::string&, const core::Value& data) {
    NetworkDelegate::unlock();
    const core::Value friends = data.isList() ? data.at(0) : core::Value();
    core::Value page = core::Value::list();
    for (const auto& f : friends.items()) {
        if (!f.isRecord() || idKey(f.get("id")).empty())
            continue; // a friend without an id cannot be kept
        page.push(f);
    }
    auto store = [&page](core::Value& map, bool withSent) {
        for (const auto& f : page.items()) {
            core::Value entry = core::Value::record(
                {{"fbId", f.get("id")}, {"name", f.get("name")}, {"avatar", f.get("url")}});
            if (withSent)
                entry.set("isSent", false);
            map.set(idKey(f.get("id")), entry);
        }
    };
    if (fetchingFriends) {
        fetchingFriends = false;
        store(fbFriends, false);
        if (!page.empty())
            updateFriendDb();
    }
    if (fetchingAppFriends) {
        fetchingAppFriends = false;
        store(fbFriendsInApp, true);
        if (!page.empty())
            updateAppFriendDb();
    }
}

void FaceBookManager::updateFriendInfo(const core::Value& list) {
    for (const auto& f : list.items())
        fbFriends.erase(idKey(f.get("fbId")));
}

void FaceBookManager::updateAppFriendInfo(const core::Value& list) {
    for (const auto& f : list.items()) {
        core::Value entry = fbFriendsInApp.get(idKey(f.get("fbId")));
        if (entry.isRecord())
            entry.set("isSent", f.get("isSent"));
    }
}

core::Value FaceBookManager::getFriends(std::size_t count) const {
    core::Value out = core::Value::list();
    for (const auto& [key, entry] : fbFriends.entries()) {
        if (out.size() >= count)
            break;
        out.push(entry);
    }
    Debug::log("FaceBookManager.getFriends: %d friends.", static_cast<std::int64_t>(out.size()));
    return out;
}

core::Value FaceBookManager::getAppFriends(std::size_t count) const {
    core::Value out = core::Value::list();
    for (const auto& [key, entry] : fbFriendsInApp.entries()) {
        if (out.size() >= count)
            break;
        if (entry.get("isSent") == core::Value(true))
            continue;
        out.push(entry);
    }
    Debug::log("FaceBookManager.getAppFriends: %d friends.", static_cast<std::int64_t>(out.size()));
    return out;
}

bool FaceBookManager::updateFriendDb() const { return writeMap(friendFilePath(), fbFriends); }
bool FaceBookManager::updateAppFriendDb() const { return writeMap(appFriendFilePath(), fbFriendsInApp); }

core::Value FaceBookManager::readMap(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return core::Value::record();
    std::ostringstream text;
    text << in.rdbuf();
    auto parsed = engine::Json::parse(text.str());
    if (!parsed.ok || !parsed.value.isRecord()) {
        Debug::logError("FaceBookManager: %s is unreadable; starting empty.", path);
        return core::Value::record();
    }
    // Only friend records are taken back.
    core::Value map = core::Value::record();
    for (const auto& [key, entry] : parsed.value.entries()) {
        if (entry.isRecord())
            map.set(key, entry);
    }
    return map;
}

bool FaceBookManager::writeMap(const std::string& path, const core::Value& map) {
    // Written aside and renamed into place, so a crash leaves the old file.
    const std::string tmp = path + ".tmp";
    {
        std::error_code dirError;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), dirError);
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << engine::Json::stringify(map);
        out.flush();
        if (!out) {
            std::error_code ec;
            std::filesystem::remove(tmp, ec);
            Debug::logError("FaceBookManager: cannot write %s.", path);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        Debug::logError("FaceBookManager: cannot replace %s.", path);
        return false;
    }
    return true;
}

} // namespace app
