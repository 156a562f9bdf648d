// The friend-list cache (pages through the bridge under the waiting lock,
// two JSON files in the writable folder) and the machine downloader cache.

#include "app/login/LoginFixture.h"

#include "app/game/FaceBookManager.h"
#include "app/game/GameDownloadManager.h"
#include "qz/QzDownLoader.h"

#include <filesystem>
#include <fstream>

namespace logintest {
namespace {

using app::FaceBookManager;
using core::Value;

// The friend and downloader caches are single objects that outlive a test, so each test gets an
// empty folder and cleared caches.
class FriendCacheTest : public LoginFixture {
protected:
    void SetUp() override {
        LoginFixture::SetUp();
        // The seed and the test's name go into the path, so tests with different names do not
        // share files.
        dir = std::filesystem::temp_directory_path() /
              ("login_friends_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::FileUtils::instance().setWritablePath(dir.string() + "/");
        // Comes after the new writable path, so the cache starts empty with its files in this
        // test's folder.
        fb().reset();
    }
    // The caches are emptied while the fixture still stands, and the folder goes last, after
    // everything that might use it.
    void TearDown() override {
        fb().reset();
        app::GameDownloadManager::getInstance().reset();
        LoginFixture::TearDown();
        std::filesystem::remove_all(dir);
    }
    static FaceBookManager& fb() { return FaceBookManager::getInstance(); }
    // Builds an answer as the platform gives it: the friends, then a record for paging. The id "7"
    // becomes id 7, name n7 and url u7.
    static Value page(std::initializer_list<const char*> ids) {
        Value friends = Value::list();
        for (const char* id : ids)
            friends.push(Value::record({{"id", id}, {"name", std::string("n") + id}, {"url", std::string("u") + id}}));
        return Value::list({friends, Value::record({{"next", ""}})});
    }
    // A missing file reads as an empty string.
    static std::string read(const std::string& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path dir;
};

TEST_F(FriendCacheTest, FirstStartFetchesAPageWithTheSavedCursorsAndKeepsIt) {
    app::UserDefault::setStringForKey("friend_cursors_before", "b1");
    app::UserDefault::setStringForKey("friend_cursors_after", "a1");
    // A saved list already exists, and the true passed to init must throw it away instead of
    // reading it.
    std::ofstream(FaceBookManager::friendFilePath()) << "{}";
    fb().init(true);
    EXPECT_FALSE(std::filesystem::exists(FaceBookManager::friendFilePath()));
    ASSERT_EQ(fake->count("queryFriendList"), 1u);
    // The saved cursors go out as the second and third arguments, `before` ahead of `after`.
    EXPECT_EQ(fake->callsNamed("queryFriendList")[0].args, Value::list({20, "b1", "a1"}));
    EXPECT_TRUE(lockOpen());
    EXPECT_TRUE(fb().fetchingFriends);

    frames(1); // the fake's three friends
    EXPECT_FALSE(lockOpen());
    EXPECT_FALSE(fb().fetchingFriends);
    ASSERT_EQ(fb().fbFriends.size(), 3u);
    // The cache keeps its own shape: the map is keyed by the id, which is also stored as fbId, and
    // the picture is kept as avatar.
    EXPECT_EQ(fb().fbFriends.get("900000000000011"),
              Value::record({{"fbId", "900000000000011"}, {"name", "Alice Local"}, {"avatar", ""}}));
    EXPECT_EQ(fb().getFriends(5).size(), 3u);
    // The number passed is an upper limit: 5 gives the three that exist, 2 cuts the list short.
    EXPECT_EQ(fb().getFriends(2).size(), 2u);

    // The file holds the same map, and a later start reads it back without
    // asking the platform.
    fb().reset();
    fake->clearCalls();
    fb().init(false);
    EXPECT_EQ(fake->count("queryFriendList"), 0u);
    // The reset emptied the memory and no page was asked for, so these three can only come from
    // the file.
    EXPECT_EQ(fb().fbFriends.size(), 3u);
}

TEST_F(FriendCacheTest, AnEmptyOrAbsentPageReleasesTheLockAndChangesNothing) {
    // The fake stays silent, so the test itself decides when an answer arrives and what it holds.
    fake->setCannedAnswers(false);
    fb().init(false); // nothing saved: a page is asked for
    ASSERT_TRUE(lockOpen());
    app::Notify::dispatch("Notify_Fetch_Friend_List", Value());
    EXPECT_FALSE(lockOpen());
    EXPECT_TRUE(fb().fbFriends.empty());

    // Put in by hand, so that an empty page has something it could wrongly wipe out.
    fb().fbFriends.set("1", Value::record({{"fbId", "1"}}));
    fb().fetchFriends();
    // This page is well formed but lists nobody. Like the null value above, it must still release
    // the waiting lock, or the player would be stuck behind it.
    app::Notify::dispatch("Notify_Fetch_Friend_List", Value::list({Value::list(), Value::record()}));
    EXPECT_FALSE(lockOpen());
    EXPECT_EQ(fb().fbFriends.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(FaceBookManager::friendFilePath()));
}

TEST_F(FriendCacheTest, AppFriendsMarkedAsSentAreNotOfferedAgain) {
    fb().init(false); // no file: asks for every friend
    // The full list has to arrive before the app friends are asked for, because the same event
    // answers both requests.
    frames(1);
    fb().fetchAppFriends();
    app::Notify::dispatch("Notify_Fetch_Friend_List", page({"7", "8"}));
    ASSERT_EQ(fb().fbFriendsInApp.size(), 2u);
    EXPECT_EQ(fb().fbFriendsInApp.get("7").get("isSent"), Value(false));
    EXPECT_EQ(fb().getAppFriends(10).size(), 2u);

    // One known id and one unknown: the first is marked as sent, the second must not create a new
    // entry.
    fb().updateAppFriendInfo(Value::list({Value::record({{"fbId", "7"}, {"isSent", true}}),
                                          Value::record({{"fbId", "unknown"}, {"isSent", true}})}));
    auto offered = fb().getAppFriends(10);
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered.at(0).get("fbId"), Value("8"));
    EXPECT_FALSE(fb().fbFriendsInApp.has("unknown"));

    // Unlike the app friends, which are only marked, a friend named here is taken out of the map,
    // so three become two.
    fb().updateFriendInfo(Value::list({Value::record({{"fbId", "900000000000012"}})}));
    EXPECT_FALSE(fb().fbFriends.has("900000000000012"));
    EXPECT_EQ(fb().fbFriends.size(), 2u);
}

TEST_F(FriendCacheTest, UnreadableFilesGiveEmptyListsAndFilesAreReplacedWhole) {
    // The first file is cut off in the middle, while the second is valid JSON of the wrong kind, a
    // list where a map is expected.
    std::ofstream(FaceBookManager::friendFilePath()) << "{\"broken\": ";
    std::ofstream(FaceBookManager::appFriendFilePath()) << "[1, 2]";
    fb().init(false);
    EXPECT_TRUE(fb().fbFriends.empty());
    EXPECT_TRUE(fb().fbFriendsInApp.empty());
    // An unreadable friend file counts as no file at all, so a page is asked for.
    EXPECT_EQ(fake->count("queryFriendList"), 1u);

    frames(1);
    const std::string text = read(FaceBookManager::friendFilePath());
    EXPECT_NE(text.find("900000000000013"), std::string::npos);
    // The text goes through a .tmp file beside the real one, and none may remain once the write is
    // done.
    EXPECT_FALSE(std::filesystem::exists(FaceBookManager::friendFilePath() + ".tmp"));
}

TEST_F(FriendCacheTest, OneDownloaderIsKeptPerMachine) {
    auto& cache = app::GameDownloadManager::getInstance();
    cache.getUpdateMachine(3, "http://127.0.0.1:1/wild_west_update/wild_west.zip", (dir / "games").string());
    auto first = cache.getDownloader(3);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->state(), qz::QzDownLoader::State::Idle); // kept, not started
    // The same machine with another address and folder: the downloader already kept wins, and its
    // address stays the first one.
    cache.getUpdateMachine(3, "http://127.0.0.1:1/other.zip", (dir / "other").string());
    EXPECT_EQ(cache.getDownloader(3), first);
    EXPECT_EQ(first->url(), "http://127.0.0.1:1/wild_west_update/wild_west.zip");
    // Asking for a machine that was never added gives nothing and does not create a downloader.
    EXPECT_FALSE(cache.getDownloader(4));
}

} // namespace
} // namespace logintest
