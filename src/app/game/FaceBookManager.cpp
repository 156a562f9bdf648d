/*
 * Keeps two friend maps, saved as JSON files, and runs one-page friend queries and the profile
 * query for screens. Friend answers all arrive through one notification: a nonzero mark belongs to
 * a page query, and mark 0 belongs to the cached maps. Page and profile waits end by an answer or
 * a timer and share one network lock, released when none of them is left. The cached maps are
 * filled only after init has subscribed their callback.
 */
#include "app/game/FaceBookManager.h"

#include "app/base/Debug.h"
#include "app/base/EventNames.h"
#include "app/network/NetworkDelegate.h"
#include "app/game/util/Notify.h"
#include "app/game/util/UserDefault.h"
#include "engine/asset/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/platform/Json.h"
#include "qz/PlatformService.h"

#include <filesystem>
#include <exception>
#include <fstream>
#include <sstream>
#include <system_error>

namespace app {

namespace {

std::string saved(const std::string& key) { return UserDefault::getStringForKey(key); }

// The mark a page carries back for the query it answers, 0 for none.
std::int64_t markOf(const core::Value& data) {
    // A two-element list, or a third element that is not an integer, gives 0 and is taken as an
    // answer for the cached maps.
    if (!data.isList() || data.size() < 3)
        return 0;
    const core::Value mark = data.at(2);
    return mark.isInt() ? mark.asInt() : 0;
}

// A marked page as an unmarked one would have come: no friends and no
// cursors is no data.
core::Value withoutMark(const core::Value& data) {
    const core::Value friends = data.at(0);
    const core::Value cursors = data.at(1);
    if (friends.isAbsent() && cursors.isAbsent())
        return {};
    return core::Value::list({friends, cursors});
}

engine::Scheduler& scheduler() { return engine::Director::getInstance().getScheduler(); }

// A friend's id as the map's key: the text of a text or a number id.
std::string idKey(const core::Value& id) {
    if (id.isString())
        return id.asString();
    if (id.isNumber())
        return id.toString();
    // Any other kind of id gives an empty key, by which the fetch callback drops the friend.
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

core::Value FriendPage::friends() const {
    // Anything but a list reads as an empty list, so a caller can loop over the result without
    // checking it.
    const core::Value list = data.at(0);
    return list.isList() ? list : core::Value::list();
}

core::Value FriendPage::cursors() const {
    const core::Value c = data.at(1);
    return c.isRecord() ? c : core::Value();
}

// Destroying the handle abandons the page, so a screen must keep the handle for as long as it
// wants the answer.
FriendPageRequest::~FriendPageRequest() { cancel(); }

// The moved-from handle is left with mark 0, so its destructor cannot cancel the query that now
// belongs to the new one.
FriendPageRequest::FriendPageRequest(FriendPageRequest&& other) noexcept : mark_(other.mark_) { other.mark_ = 0; }

FriendPageRequest& FriendPageRequest::operator=(FriendPageRequest&& other) noexcept {
    if (this != &other) {
        // The query held so far must lose its handler before its mark is overwritten, or nothing
        // could cancel it any more.
        cancel();
        mark_ = other.mark_;
        other.mark_ = 0;
    }
    return *this;
}

bool FriendPageRequest::pending() const {
    if (mark_ == 0)
        return false;
    const auto& pages = FaceBookManager::getInstance().pages_;
    auto it = pages.find(mark_);
    // A cancelled query keeps its entry until the answer or the time-out, so the handler is tested
    // as well as the entry.
    return it != pages.end() && it->second.onPage;
}

void FriendPageRequest::cancel() {
    if (mark_ == 0)
        return;
    // The query stays out (its answer or time-out still takes the lock
    // down); only its page has nobody to go to.
    auto& pages = FaceBookManager::getInstance().pages_;
    if (auto it = pages.find(mark_); it != pages.end())
        it->second.onPage = nullptr;
    mark_ = 0;
}

FriendPageRequest FaceBookManager::queryFriendPage(FriendSource source, int pageSize, const std::string& before,
                                                   const std::string& after, PageHandler onPage) {
    // The mark goes out with the query and comes back in the answer, so several pages can be under
    // way at once.
    const std::int64_t mark = nextMark_++;
    PendingPage& pending = pages_[mark];
    pending.onPage = std::move(onPage);
    // Listener, timer and lock are all set up before the bridge is called, so an answer arriving
    // within that call finds its entry and takes down a lock that is already up.
    pending.listener = Notify::subscribe(EventNames::Notify_Fetch_Friend_List,
                                         [this, mark](const std::string&, const core::Value& data) {
                                             // Each waiting page hears every friend answer and
                                             // takes only the one with its own mark.
                                             if (markOf(data) == mark)
                                                 onMarkedPage(mark, data);
                                         });
    pending.timer = scheduler().scheduleOnce([this, mark] { onPageTimeout(mark); }, kNativeTimeout);
    NetworkDelegate::lock();
    auto& bridge = qz::PlatformService::getInstance();
    if (source == FriendSource::Friends)
        bridge.queryFriendList(pageSize, before, after, mark);
    else
        bridge.queryAppFriendList(pageSize, before, after, mark);
    return FriendPageRequest(mark);
}

void FaceBookManager::onMarkedPage(std::int64_t mark, const core::Value& data) {
    FriendPage page;
    // Set even when the answer holds no friends; a time-out passes a default page instead, so the
    // handler can tell the two apart.
    page.answered = true;
    page.data = withoutMark(data);
    finishPage(mark, std::move(page));
}

void FaceBookManager::onPageTimeout(std::int64_t mark) {
    Debug::logError("FaceBookManager: no friend page came within %d s; the wait ends.",
                    static_cast<std::int64_t>(kNativeTimeout));
    finishPage(mark, FriendPage{});
}

void FaceBookManager::finishPage(std::int64_t mark, FriendPage page) {
    // A finished mark has no entry left, so a second finish for it does nothing.
    auto it = pages_.find(mark);
    if (it == pages_.end())
        return;
    // The handler is moved out because forget destroys the entry. Entry and lock are dealt with
    // before the handler runs, so a new query started inside it takes the lock afresh and does not
    // have it released straight afterwards.
    PageHandler onPage = std::move(it->second.onPage);
    forget(mark);
    releaseLockWhenIdle();
    if (!onPage)
        return;
    // A standard exception from a screen is logged here and does not unwind into the notification
    // or timer code that made the call.
    try {
        onPage(page);
    } catch (const std::exception& e) {
        Debug::logError("FaceBookManager: a friend page's screen failed: %s", e.what());
    }
}

void FaceBookManager::forget(std::int64_t mark) {
    auto it = pages_.find(mark);
    if (it == pages_.end())
        return;
    if (it->second.timer != 0)
        scheduler().unschedule(it->second.timer);
    // The listener may be the one running now; the bus copes with a removal
    // from inside a dispatch.
    pages_.erase(it);
}

void FaceBookManager::queryProfile() {
    // A new query replaces a running wait, so there is at most one profile listener and one timer.
    stopProfileWait();
    profileListener_ = Notify::subscribe(EventNames::Notify_Fetch_Self_FbInfo,
                                         [this](const std::string&, const core::Value&) { onProfile(); });
    profileTimer_ = scheduler().scheduleOnce(
        [this] {
            // This timer has already fired, so its id is cleared and stopProfileWait will not
            // unschedule it.
            profileTimer_ = 0;
            Debug::logError("FaceBookManager: the profile did not come within %d s; the wait ends.",
                            static_cast<std::int64_t>(kNativeTimeout));
            onProfile();
        },
        kNativeTimeout);
    NetworkDelegate::lock();
    qz::PlatformService::getInstance().queryUserInfo();
}

void FaceBookManager::onProfile() {
    // Answer and time-out both end here. The wait must be stopped first, because a nonzero
    // profileTimer_ would keep the lock up.
    stopProfileWait();
    releaseLockWhenIdle();
}

void FaceBookManager::releaseLockWhenIdle() {
    // One lock for every native wait: it comes down with the last of them.
    if (pages_.empty() && profileTimer_ == 0)
        NetworkDelegate::unlock();
}

void FaceBookManager::stopProfileWait() {
    if (profileTimer_ != 0) {
        scheduler().unschedule(profileTimer_);
        profileTimer_ = 0;
    }
    profileListener_.reset();
}

// Drops the waits without calling their handlers and empties both maps in memory; the saved files
// stay. A handle that is still held finds no entry afterwards, so cancelling it does nothing.
void FaceBookManager::reset() {
    for (auto& [mark, pending] : pages_) {
        // Clearing the map does not stop the timers; one left scheduled would still fire and log a
        // time-out.
        if (pending.timer != 0)
            scheduler().unschedule(pending.timer);
    }
    pages_.clear();
    stopProfileWait();
    slots.clear();
    fbFriends = core::Value::record();
    fbFriendsInApp = core::Value::record();
    fetchingFriends = false;
    fetchingAppFriends = false;
}

void FaceBookManager::init(bool first) {
    // Clearing first keeps a repeated init from leaving two listeners that would both handle the
    // same answer.
    slots.clear();
    slots += Notify::subscribe(EventNames::Notify_Fetch_Friend_List,
                               [this](const std::string& n, const core::Value& d) { onFetchFriendCallback(n, d); });
    if (first) {
        fbFriends = core::Value::record();
        fbFriendsInApp = core::Value::record();
        // The overloads with an error code do not throw, and a file that does not exist is no
        // error for remove.
        std::error_code ec;
        std::filesystem::remove(friendFilePath(), ec);
        std::filesystem::remove(appFriendFilePath(), ec);
        fetchFriends();
        return;
    }
    // On a later start the saved files are used, and the bridge is asked for friends only when
    // that map comes back empty.
    fbFriends = readMap(friendFilePath());
    if (fbFriends.empty())
        fetchFriends();
    fbFriendsInApp = readMap(appFriendFilePath());
}

void FaceBookManager::fetchFriends() {
    // Both cache fetches send mark 0 and are answered by the same notification, so this flag is
    // what tells the callback which map to fill.
    fetchingFriends = true;
    qz::PlatformService::getInstance().queryFriendList(kPageSize, saved("friend_cursors_before"),
                                                       saved("friend_cursors_after"), 0);
    NetworkDelegate::lock();
}

void FaceBookManager::fetchAppFriends() {
    fetchingAppFriends = true;
    qz::PlatformService::getInstance().queryAppFriendList(kPageSize, saved("app_friend_cursors_before"),
                                                          saved("app_friend_cursors_after"), 0);
    NetworkDelegate::lock();
}

void FaceBookManager::onFetchFriendCallback(const std::string&, const core::Value& data) {
    // A marked page answers a screen's own query, not the cache's.
    if (markOf(data) != 0)
        return;
    NetworkDelegate::unlock();
    // Data that is not a list counts as a page without friends; the fetch flags below are still
    // cleared.
    const core::Value friends = data.isList() ? data.at(0) : core::Value();
    core::Value page = core::Value::list();
    for (const auto& f : friends.items()) {
        if (!f.isRecord() || idKey(f.get("id")).empty())
            continue; // a friend without an id cannot be kept
        page.push(f);
    }
    // Adds or overwrites by id and removes nobody. A friend with id 7 and url u is kept under the
    // text of 7 with fbId 7 and avatar u; in the app map, a friend who comes again starts over
    // with isSent false.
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
        // An empty page changes nothing in the map, so the file is not rewritten.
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

// Takes the listed friends out of the map in memory; the file keeps them until updateFriendDb is
// next called.
void FaceBookManager::updateFriendInfo(const core::Value& list) {
    for (const auto& f : list.items())
        fbFriends.erase(idKey(f.get("fbId")));
}

void FaceBookManager::updateAppFriendInfo(const core::Value& list) {
    for (const auto& f : list.items()) {
        core::Value entry = fbFriendsInApp.get(idKey(f.get("fbId")));
        // An id that is not in the map gives no record and is skipped, so this never adds a
        // friend.
        if (entry.isRecord())
            entry.set("isSent", f.get("isSent"));
    }
}

core::Value FaceBookManager::getFriends(std::size_t count) const {
    core::Value out = core::Value::list();
    for (const auto& [key, entry] : fbFriends.entries()) {
        // Tested before the push, so a count of 0 gives an empty list.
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
        // Skipped friends do not use up the limit: with a count of 2 and entries sent, unsent,
        // unsent, both unsent ones are returned. An entry without isSent counts as unsent.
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
    // A missing file simply means an empty map and is not logged, unlike one that cannot be
    // parsed.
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
        // The error is not tested here: without the directory the stream below fails to open, and
        // the check after the flush reports it.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), dirError);
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << engine::Json::stringify(map);
        // Flushing pushes buffered text out now, so a failed write shows in the stream's state
        // before the file is renamed.
        out.flush();
        if (!out) {
            std::error_code ec;
            std::filesystem::remove(tmp, ec);
            Debug::logError("FaceBookManager: cannot write %s.", path);
            return false;
        }
    }
    std::error_code ec;
    // The block above has closed the stream by now, which matters because Windows can refuse to
    // rename an open file.
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        Debug::logError("FaceBookManager: cannot replace %s.", path);
        return false;
    }
    return true;
}

} // namespace app
