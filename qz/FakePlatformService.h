#pragma once
// A scriptable stand-in for the platform services, for tests and for local
// play against the fake game server.
//
// Every call is recorded with its arguments (a list, in the order of the
// call's parameters; a friend query's mark only when it is not 0). An awaited call is answered from, in this order:
//   1. the next scripted answer queued for that call name (queueAnswer);
//   2. the handler set for that call name (setHandler);
//   3. the canned answer of the local-play account, unless canned answers
//      are switched off (then the call gets no answer at all).
// An answer is a list of events (possibly empty). They are posted to the
// QzNotificationCenter, so they arrive on a later frame, never inside the
// call, and only under native event names.
//
// Canned answers: a guest login (1) and a social login (0) answer
// "Notify_Login_Platform" for the account below, any other login type
// "Notify_FBLogin_Failed"; the profile query answers the social profile; the
// store confirms every purchase; the friend queries page through the friend
// lists (cursors are row offsets as text; "next" is empty on the last page;
// a marked query gets its mark back as the page's third element, and a page
// past the end is then [none, none, mark]);
// a video is shown and watched to its end when videos are ready.
//
// Addresses to open are only recorded, never opened.

#include "qz/NativeEvent.h"
#include "qz/PlatformService.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qz {

class FakePlatformService : public PlatformService {
public:
    struct Call {
        std::string name;
        core::Value args;  // a list
    };
    using Answer = std::vector<NativeEvent>;
    using Handler = std::function<Answer(const Call& call)>;

    struct Friend {
        std::string id;
        std::string name;
        std::string url;
    };
    struct Login {
        std::string sso;
        std::string person;
        std::string uid;
    };
    struct Account {
        Login guest{"fake-sso-guest", "fake-person-guest", "100001"};
        Login social{"fake-sso-social", "fake-person-social", "100002"};
        // The social profile.
        std::string fbId = "900000000000001";
        std::string name = "Local Player";
        std::string url;  // no picture unless set (a picture server of one's own)
        std::vector<Friend> friends{{"900000000000011", "Alice Local", ""},
                                    {"900000000000012", "Bob Local", ""},
                                    {"900000000000013", "Carol Local", ""}};
        // The friends who play the game too.
        std::vector<Friend> appFriends{{"900000000000011", "Alice Local", ""}};
    };

    FakePlatformService() = default;

    // --- Recorded calls ---------------------------------------------------
    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> callsNamed(std::string_view name) const;
    std::size_t count(std::string_view name) const;
    void clearCalls() { calls_.clear(); }

    // --- Script -----------------------------------------------------------
    // Queues one answer for the next call of that name.
    void queueAnswer(const std::string& call, Answer answer);
    // Answers every call of that name that finds no queued answer; an empty
    // handler removes it.
    void setHandler(const std::string& call, Handler handler);
    void setCannedAnswers(bool on) { canned_ = on; }

    Account& account() { return account_; }
    void setDeviceId(std::string id) { deviceId_ = std::move(id); }
    void setAdsReady(bool ready) { adsReady_ = ready; }
    void setNotificationsAllowed(bool allowed) { notificationsAllowed_ = allowed; }
    const std::string& launchAddress() const { return launchAddress_; }

    // --- PlatformService ----------------------------------------------------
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
    // Records the call and posts its answer: scripted, handled or `canned`.
    void answer(Call call, const std::function<Answer()>& canned);
    Call record(std::string name, core::Value args);
    Answer friendPage(const std::vector<Friend>& list, int pageSize, const std::string& after,
                      std::int64_t mark) const;

    std::vector<Call> calls_;
    std::map<std::string, std::deque<Answer>, std::less<>> queued_;
    std::map<std::string, Handler, std::less<>> handlers_;
    bool canned_ = true;
    Account account_;
    std::string deviceId_ = "fake-device-0001";
    bool adsReady_ = true;
    bool notificationsAllowed_ = true;
    std::string launchAddress_;
};

}  // namespace qz
