// Friend pages asked for by screens: each page reaches the query it answers,
// and every wait ends, answered or not.

#include "app/gift/GiftFixture.h"

namespace gifttest {
namespace {

using app::FaceBookManager;
using app::FriendPage;

class FriendPageTest : public GiftFixture {
protected:
    static FaceBookManager& fb() { return FaceBookManager::getInstance(); }
    app::FriendPageRequest ask(FaceBookManager::FriendSource source, int size, std::vector<std::string>& log,
                               const std::string& who) {
        return fb().queryFriendPage(source, size, "", "", [&log, who](const FriendPage& page) {
            log.push_back(who + (page.answered ? ": " + std::to_string(page.friends().size()) : ": timed out") +
                          (lockOpen() ? " (locked)" : ""));
        });
    }
};

TEST_F(FriendPageTest, EachPageReachesTheQueryItAnswers) {
    fake->account().friends = friends(1, 12);
    fake->account().appFriends = friends(1, 2);
    std::vector<std::string> log;
    auto a = ask(FaceBookManager::FriendSource::Friends, 5, log, "five");
    auto b = ask(FaceBookManager::FriendSource::AppFriends, 10, log, "app");
    auto c = ask(FaceBookManager::FriendSource::Friends, 10, log, "ten");
    EXPECT_TRUE(lockOpen());
    EXPECT_EQ(fb().pendingPages(), 3u);
    frames(1);
    // The lock comes down with the last of the waits.
    EXPECT_EQ(log, (std::vector<std::string>{"five: 5 (locked)", "app: 2 (locked)", "ten: 10"}));
    EXPECT_FALSE(a.pending());
    EXPECT_EQ(fb().pendingPages(), 0u);
}

TEST_F(FriendPageTest, ADroppedQueryStillEndsItsWaitAndItsPageGoesToNobody) {
    fake->setCannedAnswers(false);
    std::vector<std::string> log;
    auto query = ask(FaceBookManager::FriendSource::Friends, 5, log, "tab");
    const Value mark = fake->callsNamed("queryFriendList").at(0).args.at(3);
    query.cancel();
    EXPECT_FALSE(query.pending());
    EXPECT_TRUE(lockOpen());
    app::Notify::dispatch("Notify_Fetch_Friend_List", Value::list({Value::list(), Value(), mark}));
    EXPECT_FALSE(lockOpen());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(fb().pendingPages(), 0u);
}

TEST_F(FriendPageTest, AQueryNobodyAnswersTimesOutOnceAndALatePageIsIgnored) {
    fake->setCannedAnswers(false);
    std::vector<std::string> log;
    auto query = ask(FaceBookManager::FriendSource::AppFriends, 10, log, "picker");
    const Value mark = fake->callsNamed("queryAppFriendList").at(0).args.at(3);
    stage.stepSeconds(FaceBookManager::kNativeTimeout + 0.1);
    EXPECT_EQ(log, std::vector<std::string>{"picker: timed out"});
    EXPECT_FALSE(lockOpen());
    app::Notify::dispatch("Notify_Fetch_Friend_List", Value::list({Value::list(), Value(), mark}));
    stage.stepSeconds(FaceBookManager::kNativeTimeout);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(FriendPageTest, TheFriendCacheLeavesScreensPagesAlone) {
    fake->setCannedAnswers(false);
    const auto dir = std::filesystem::temp_directory_path() / ("gift_cache_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::FileUtils::instance().setWritablePath(dir.string() + "/");
    fb().init(false);  // nothing cached: the cache asks for an unmarked page
    std::vector<std::string> log;
    auto query = ask(FaceBookManager::FriendSource::Friends, 5, log, "tab");
    const Value mark = fake->callsNamed("queryFriendList").at(1).args.at(3);
    const Value one = Value::list({Value::record({{"id", "1"}, {"name", "One"}})});
    app::Notify::dispatch("Notify_Fetch_Friend_List", Value::list({one, Value::record(), mark}));
    EXPECT_TRUE(fb().fbFriends.empty());
    EXPECT_TRUE(fb().fetchingFriends);
    EXPECT_EQ(log, std::vector<std::string>{"tab: 1"});
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace gifttest
