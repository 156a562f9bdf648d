#pragma once
// FaceBookManager: the player's social friends, kept in memory and in two
// JSON files of the writable folder: every friend ("fb_friend.json") and
// the friends who play the game too ("fb_appfriend.json"), each one object
// keyed by the friend's id text. Pages of friends come through the platform
// bridge ("Notify_Fetch_Friend_List"), each asked for under the waiting lock.
//
// Only the count of friends returned by getFriends/getAppFriends is logged,
// never their names or picture addresses.

#include "app/framework/util/Subscription.h"
#include "core/Value.h"

#include <cstddef>
#include <functional>
#include <string>

namespace app {

class FaceBookManager {
public:
    static constexpr const char* kFriendFile = "fb_friend.json";
    static constexpr const char* kAppFriendFile = "fb_appfriend.json";
    static constexpr int kPageSize = 20;

    static FaceBookManager& getInstance();

    // Listens for friend pages. first: both lists emptied, both files
    // deleted, and the first page asked for; otherwise both lists are read
    // back from their files (a missing or unreadable file is an empty list)
    // and a page is asked for when there are no friends at all.
    void init(bool first);
    void fetchFriends();
    void fetchAppFriends();
    void onFetchFriendCallback(const std::string& name, const core::Value& data);

    // Drops the listed friends ({fbId}) from the list of every friend.
    void updateFriendInfo(const core::Value& list);
    // Marks the listed friends ({fbId, isSent}) that play the game.
    void updateAppFriendInfo(const core::Value& list);
    // Up to count friends, in no defined order.
    core::Value getFriends(std::size_t count) const;
    // Up to count friends who play the game and got no gift yet.
    core::Value getAppFriends(std::size_t count) const;

    // Rewrite the file of a list (replacing it whole, never half written).
    bool updateFriendDb() const;
    bool updateAppFriendDb() const;

    static std::string friendFilePath();
    static std::string appFriendFilePath();

    // Empty lists, no listeners, no fetch pending (tests; a fresh start).
    void reset();

    core::Value fbFriends = core::Value::record();
    core::Value fbFriendsInApp = core::Value::record();
    bool fetchingFriends = false;
    bool fetchingAppFriends = false;

private:
    Subscriptions slots;
    FaceBookManager() = default;
    static core::Value readMap(const std::string& path);
    static bool writeMap(const std::string& path, const core::Value& map);
};

} // namespace app
