#pragma once
// FaceBookManager: the player's social friends, kept in memory and in two
// JSON files of the writable folder: every friend ("fb_friend.json") and
// the friends who play the game too ("fb_appfriend.json"), each one object
// keyed by the friend's id text. Pages of friends come through the platform
// bridge ("Notify_Fetch_Friend_List"), each asked for under the waiting lock.
//
// Only the count of friends returned by getFriends/getAppFriends is logged,
// never their names or picture addresses.
//
// Screens ask for their pages through queryFriendPage: each query carries a
// mark of its own through the bridge and its page reaches only the screen
// that asked (the friend-page event itself says nothing of who asked). Every
// native wait here (friend pages, the profile) holds the waiting lock until
// its answer or a time-out, whichever comes first, so a native side that
// never answers cannot leave the game locked; the lock comes down when the
// last of these waits has ended.

#include "app/framework/util/Subscription.h"
#include "core/Value.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace app {

// One page of friends as it reached the screen that asked for it.
struct FriendPage {
    // False: no answer came within the time-out.
    bool answered = false;
    // The page as the native side sent it, its mark taken off:
    // [friends, cursors], or absent (no data).
    core::Value data;

    // The list of friends ({id, name, url}), empty when there is none.
    core::Value friends() const;
    // The page's cursors {next, before, after}, absent when it has none.
    core::Value cursors() const;
};

// A screen's friend query; dropping it (or cancel) means its page, when it
// comes, goes to nobody. The waiting lock is the query's, not the screen's:
// it comes down with the answer or the time-out either way.
class FriendPageRequest {
public:
    FriendPageRequest() = default;
    ~FriendPageRequest();
    FriendPageRequest(FriendPageRequest&& other) noexcept;
    FriendPageRequest& operator=(FriendPageRequest&& other) noexcept;
    FriendPageRequest(const FriendPageRequest&) = delete;
    FriendPageRequest& operator=(const FriendPageRequest&) = delete;

    // Asked for, and neither answered, timed out nor cancelled.
    bool pending() const;
    void cancel();
    std::int64_t mark() const { return mark_; }

private:
    friend class FaceBookManager;
    explicit FriendPageRequest(std::int64_t mark) : mark_(mark) {}
    std::int64_t mark_ = 0;
};

class FaceBookManager {
public:
    static constexpr const char* kFriendFile = "fb_friend.json";
    static constexpr const char* kAppFriendFile = "fb_appfriend.json";
    static constexpr int kPageSize = 20;
    // Seconds a native answer (a friend page, the profile) is waited for.
    static constexpr double kNativeTimeout = 10.0;

    enum class FriendSource { Friends, AppFriends };
    using PageHandler = std::function<void(const FriendPage& page)>;

    static FaceBookManager& getInstance();

    // Listens for friend pages. first: both lists emptied, both files
    // deleted, and the first page asked for; otherwise both lists are read
    // back from their files (a missing or unreadable file is an empty list)
    // and a page is asked for when there are no friends at all.
    void init(bool first);
    void fetchFriends();
    void fetchAppFriends();
    void onFetchFriendCallback(const std::string& name, const core::Value& data);

    // One page of the player's friends (or of those who play too) for one
    // screen, under the waiting lock; onPage runs once, with the page or
    // with the time-out, after the lock has come down, unless the request
    // was dropped first.
    [[nodiscard]] FriendPageRequest queryFriendPage(FriendSource source, int pageSize, const std::string& before,
                                                    const std::string& after, PageHandler onPage);
    // The player's profile ("Notify_Fetch_Self_FbInfo", which every listener
    // hears) under the waiting lock, released by the next profile event or
    // by the time-out.
    void queryProfile();
    bool isWaitingForProfile() const { return profileTimer_ != 0; }
    // Friend queries still out (answered by neither a page nor the time-out).
    std::size_t pendingPages() const { return pages_.size(); }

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
    friend class FriendPageRequest;
    struct PendingPage {
        PageHandler onPage;  // empty once the asker has let go
        std::uint64_t timer = 0;
        Subscription listener;
    };

    void onMarkedPage(std::int64_t mark, const core::Value& data);
    void onPageTimeout(std::int64_t mark);
    void finishPage(std::int64_t mark, FriendPage page);
    void forget(std::int64_t mark);
    void onProfile();
    void stopProfileWait();
    void releaseLockWhenIdle();

    Subscriptions slots;
    std::map<std::int64_t, PendingPage> pages_;
    std::int64_t nextMark_ = 1;
    std::uint64_t profileTimer_ = 0;
    Subscription profileListener_;
    FaceBookManager() = default;
    static core::Value readMap(const std::string& path);
    static bool writeMap(const std::string& path, const core::Value& map);
};

} // namespace app
