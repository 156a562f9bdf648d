/*
 * Plays the platform services from a script. Each service method first records its name and
 * arguments, then passes the recorded call to answer together with an optional function that
 * builds the canned events. That method picks one source of events and posts them to
 * QzNotificationCenter, so results reach the game the way native ones do. Methods that return a
 * value read it from a member after answering, so a handler that changes the member during the
 * call also changes what is returned.
 */
#include "qz/FakePlatformService.h"

#include "core/Log.h"
#include "qz/QzNotificationCenter.h"

#include <algorithm>
#include <charconv>
#include <exception>

namespace qz {

namespace {

core::Value loginData(const FakePlatformService::Login& login, int type) {
    return core::Value::record({{"zrsso", login.sso}, {"zrperson", login.person}, {"uid", login.uid}, {"type", type}});
}

core::Value textList(const std::vector<std::string>& texts) {
    core::Value list = core::Value::list();
    for (const auto& t : texts) list.push(t);
    return list;
}

}  // namespace

// Copies the matching calls in the order they were made, so the result outlives clearCalls.
std::vector<FakePlatformService::Call> FakePlatformService::callsNamed(std::string_view name) const {
    std::vector<Call> out;
    for (const auto& c : calls_) {
        if (c.name == name) out.push_back(c);
    }
    return out;
}

std::size_t FakePlatformService::count(std::string_view name) const {
    return static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.name == name; }));
}

// Answers queued under one name are used up first in, first out, one per call.
void FakePlatformService::queueAnswer(const std::string& call, Answer answer) {
    queued_[call].push_back(std::move(answer));
}

void FakePlatformService::setHandler(const std::string& call, Handler handler) {
    if (handler) {
        handlers_[call] = std::move(handler);
    } else {
        handlers_.erase(call);
    }
}

// Recording comes before answering, so a call is on the list even when its handler throws, and a
// handler that looks at the calls finds its own there.
FakePlatformService::Call FakePlatformService::record(std::string name, core::Value args) {
    calls_.push_back({std::move(name), args});
    // The caller's copy: a script that edits it cannot rewrite the record.
    return {calls_.back().name, args.deepCopy()};
}

// Having an answer and having events are kept apart: an empty queued answer, or a handler that
// returns nothing, still counts as answered and holds back the canned events.
void FakePlatformService::answer(Call call, const std::function<Answer()>& canned) {
    Answer events;
    bool answered = false;
    // The queue entry stays in the map after its last answer is taken, so finding the name is not
    // enough; the deque must also hold something.
    if (auto q = queued_.find(call.name); q != queued_.end() && !q->second.empty()) {
        events = std::move(q->second.front());
        q->second.pop_front();
        answered = true;
    } else if (auto h = handlers_.find(call.name); h != handlers_.end()) {
        // Runs a copy, because the handler may call setHandler for its own name, which would
        // replace or destroy the function while it is running.
        Handler handler = h->second;
        try {
            events = handler(call);
        } catch (const std::exception& e) {
            core::Log::error("FakePlatformService: handler of " + call.name + " failed: " + e.what());
        } catch (...) {
            core::Log::error("FakePlatformService: handler of " + call.name + " failed");
        }
        // Also reached after an exception: a failed handler leads to no events, not to the canned
        // ones.
        answered = true;
    }
    // Calls without a canned answer pass an empty function, which the last test catches before it
    // could be called.
    if (!answered && canned_ && canned) events = canned();
    for (auto& e : events) QzNotificationCenter::getInstance().post(std::move(e.name), std::move(e.data));
}

void FakePlatformService::openAppLaunch(const std::string& serverAddress) {
    launchAddress_ = serverAddress;
    answer(record("openAppLaunch", core::Value::list({serverAddress})), {});
}

void FakePlatformService::UnityAdsInit(const std::string& gameId, bool testMode) {
    answer(record("UnityAdsInit", core::Value::list({gameId, testMode})), {});
}

bool FakePlatformService::UnityAdsIsReady(const std::string& zone) {
    answer(record("UnityAdsIsReady", core::Value::list({zone})), {});
    return adsReady_;
}

void FakePlatformService::UnityAdsShow(const std::string& zone) {
    // The function captures the parameters by reference, which holds because answer runs it before
    // returning and does not keep it.
    answer(record("UnityAdsShow", core::Value::list({zone})), [&]() -> Answer {
        // With videos not ready the canned answer is an empty list, so no event tells the game
        // that a video was watched.
        if (!adsReady_) return {};
        return {{"Notify_Unity_Ads", core::Value::record({{"zone", zone}})}};
    });
}

void FakePlatformService::downloadNewApp(const std::string& address) {
    answer(record("downloadNewApp", core::Value::list({address})), {});
}

void FakePlatformService::openUrlWithBrower(const std::string& address) {
    answer(record("openUrlWithBrower", core::Value::list({address})), {});
}

void FakePlatformService::letUserLogin(int type) {
    answer(record("letUserLogin", core::Value::list({type})), [&]() -> Answer {
        if (type == 1) return {{"Notify_Login_Platform", loginData(account_.guest, 1)}};
        if (type == 0) return {{"Notify_Login_Platform", loginData(account_.social, 0)}};
        return {{"Notify_FBLogin_Failed", {}}};
    });
}

void FakePlatformService::queryUserInfo() {
    answer(record("queryUserInfo", core::Value::list()), [&]() -> Answer {
        return {{"Notify_Fetch_Self_FbInfo",
                 core::Value::record({{"fb_id", account_.fbId}, {"name", account_.name}, {"url", account_.url}})}};
    });
}

std::string FakePlatformService::getDeviceId() {
    answer(record("getDeviceId", core::Value::list()), {});
    return deviceId_;
}

void FakePlatformService::logout() { answer(record("logout", core::Value::list()), {}); }

void FakePlatformService::recharge(const std::string& orderId, const std::string& productId, double price,
                                   int count) {
    answer(record("recharge", core::Value::list({orderId, productId, price, count})),
           []() -> Answer { return {{"Notify_Recharge_Success", {}}}; });
}

// Cuts one page out of the list, starting at the row offset in `after`. With three friends and a
// page size of 2, an empty `after` gives rows 0 and 1 with next "2", before "0" and after "2";
// asking again with "2" gives row 2 with an empty next.
FakePlatformService::Answer FakePlatformService::friendPage(const std::vector<Friend>& list, int pageSize,
                                                            const std::string& after, std::int64_t mark) const {
    std::size_t start = 0;
    // Text that is no number, or one too large, leaves start at 0, so the first page is given.
    std::from_chars(after.data(), after.data() + after.size(), start);
    // Clamping keeps an offset past the end from reading outside the list; it gives the empty page
    // below.
    start = std::min(start, list.size());
    // A page size of zero or less means the whole rest of the list.
    const std::size_t size = pageSize > 0 ? static_cast<std::size_t>(pageSize) : list.size();
    const std::size_t end = std::min(list.size(), start + size);
    // True for an empty list as well as for an offset at or past its end.
    if (start == end) {
        if (mark == 0) return {{"Notify_Fetch_Friend_List", {}}};
        return {{"Notify_Fetch_Friend_List", core::Value::list({core::Value(), core::Value(), mark})}};
    }
    core::Value friends = core::Value::list();
    for (std::size_t i = start; i < end; ++i) {
        friends.push(core::Value::record({{"id", list[i].id}, {"name", list[i].name}, {"url", list[i].url}}));
    }
    core::Value cursors = core::Value::record({{"next", end < list.size() ? std::to_string(end) : std::string()},
                                               {"before", std::to_string(start)},
                                               {"after", std::to_string(end)}});
    core::Value page = core::Value::list({friends, cursors});
    // The mark goes third, after friends and cursors, the same place it has in an empty page.
    if (mark != 0) page.push(mark);
    return {{"Notify_Fetch_Friend_List", page}};
}

namespace {
// An unmarked query is recorded with three arguments and a marked one with four, so a test
// comparing arguments must allow for the mark.
core::Value queryArgs(int pageSize, const std::string& before, const std::string& after, std::int64_t mark) {
    core::Value args = core::Value::list({pageSize, before, after});
    if (mark != 0) args.push(mark);
    return args;
}
}  // namespace

void FakePlatformService::queryFriendList(int pageSize, const std::string& before, const std::string& after,
                                          std::int64_t mark) {
    answer(record("queryFriendList", queryArgs(pageSize, before, after, mark)),
           [&] { return friendPage(account_.friends, pageSize, after, mark); });
}

void FakePlatformService::queryAppFriendList(int pageSize, const std::string& before, const std::string& after,
                                             std::int64_t mark) {
    answer(record("queryAppFriendList", queryArgs(pageSize, before, after, mark)),
           [&] { return friendPage(account_.appFriends, pageSize, after, mark); });
}

void FakePlatformService::inviteFriends(const std::string& message, const std::vector<std::string>& friendIds) {
    answer(record("inviteFriends", core::Value::list({message, textList(friendIds)})), {});
}

bool FakePlatformService::getNotificationSettingType() {
    // A call that returns its result directly is still recorded and can still raise scripted
    // events.
    answer(record("getNotificationSettingType", core::Value::list()), {});
    return notificationsAllowed_;
}

void FakePlatformService::openNotificationSettings() {
    answer(record("openNotificationSettings", core::Value::list()), {});
}

}  // namespace qz
