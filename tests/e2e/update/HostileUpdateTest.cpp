// The phone start's update against servers and files that misbehave: what
// the server stored last time, a server that hangs, an archive that lies.

#include "e2e/update/HotUpdateFixture.h"

#include "support/ZipBuilder.h"

#include <httplib.h>

namespace updatetest {
namespace {

using State = app::InitGameLogic::State;

TEST_F(HotUpdateTest, AManifestGivingOnlyAVersionNeverBlocksALaterStart) {
    // The least a manifest may say.
    server.serve("/res/project.manifest", R"({"version":"1.0.1"})");
    server.serve("/res/version.manifest", R"({"version":"1.0.1"})");
    startUpdate(server);
    ASSERT_TRUE(until([&] { return started(); }));
    EXPECT_EQ(engine::fileops::readFile(storage() / "project.manifest"), R"({"version":"1.0.1"})");
    shutdown();

    // The next start checks with the packaged addresses and enters the game.
    for (int start = 0; start < 2; ++start) {
        boot();
        startUpdate(server);
        ASSERT_TRUE(until([&] { return started(); })) << "start " << start << ": " << text();
        EXPECT_EQ(startLabel, "Version：1.0.1");
        shutdown();
    }
    boot();
}

TEST_F(HotUpdateTest, AManifestStoredFromAnEarlierServerYieldsToTheUpdateAddress) {
    {
        testsupport::LoopbackServer earlier;
        publish(earlier, "1.0.1", {{"a.txt", "A"}});
        earlier.serve("/res/a.txt", "A");
        startUpdate(earlier);
        ASSERT_TRUE(until([&] { return started(); }));
        // The stored manifest names the earlier server's addresses.
        ASSERT_NE(engine::fileops::readFile(storage() / "project.manifest")->find(earlier.url("/res/")),
                  std::string::npos);
        shutdown();
    }
    // The update address has moved on; the earlier server is gone.
    boot();
    publish(server, "1.0.1", {{"a.txt", "A"}});
    startUpdate(server);
    ASSERT_TRUE(until([&] { return started(); })) << text();
    EXPECT_EQ(server.hits("/res/version.manifest"), 1);
    EXPECT_EQ(startLabel, "Version：1.0.1");
}

TEST_F(HotUpdateTest, FilesAManifestSendsOverPlainHttpAreNeverFetched) {
    publish(server, "1.0.1", {{"a.txt", "A"}}, core::Value::record({{"packageUrl", "http://files.example/res/"}}));
    startUpdate(server);
    ASSERT_TRUE(until([&] { return logic->state() == State::Failed; }));
    EXPECT_TRUE(log.contains("refused address")) << log.all();
    EXPECT_TRUE(logic->layer()->isRetryShown());
    EXPECT_FALSE(started());
    EXPECT_FALSE(fs::exists(storage() / "a.txt"));
}

TEST_F(HotUpdateTest, AServerThatHangsFailsTheCheckInSecondsAndOffersToTryAgain) {
    server.delayed("/res/version.manifest", std::chrono::minutes(5), R"({"version":"1.0.0"})");
    app::UpdateSettings s = settingsFor(server);
    s.checkTimeout = 0.2;
    logic = app::InitGameLogic::create(s);
    logic->run();
    // Not blank while it waits.
    stage->stepFrames(1);
    EXPECT_EQ(text(), app::CheckVersionLayer::kCheckingText);

    ASSERT_TRUE(until([&] { return logic->state() == State::Failed; }));
    EXPECT_EQ(text(), std::string("Error : download manifest file fail,") + app::DownloadManager::kUnreachableText);
    EXPECT_TRUE(logic->layer()->isRetryShown());
    // The manifest beside a version file that got no answer is not waited for too.
    EXPECT_EQ(server.hits("/res/project.manifest"), 0);
    EXPECT_TRUE(log.contains("the update check failed")) << log.all();

    // The server is back: the player's try gets in.
    publish(server, kPackagedVersion, {});
    ASSERT_TRUE(stage->tap("btn_retry"));
    ASSERT_TRUE(until([&] { return started(); }));
}

TEST_F(HotUpdateTest, AnArchiveThatLiesAboutItsSizeFailsTheUpdateAndIsLogged) {
    const std::string bomb = testsupport::ZipBuilder::declareSize(
        testsupport::ZipBuilder().file("art/big.bin", std::string(8u << 20, '\0')).build(), "art/big.bin", 100);
    core::Value assets = core::Value::record(
        {{"art.zip", core::Value::record({{"md5", engine::fileops::md5Hex(bomb)},
                                          {"size", static_cast<std::int64_t>(bomb.size())},
                                          {"compressed", true}})}});
    publish(server, "1.0.1", {}, core::Value::record({{"assets", assets}}));
    server.serve("/res/art.zip", bomb);
    app::UpdateSettings s = settingsFor(server);
    s.retryLimit = 0;
    logic = app::InitGameLogic::create(s);
    logic->run();
    ASSERT_TRUE(until([&] { return logic->state() == State::Failed; }));
    EXPECT_EQ(text(), "Update failed, please try again.");
    EXPECT_TRUE(log.contains("cannot unpack art.zip")) << log.all();
    EXPECT_FALSE(started());
    EXPECT_FALSE(app::GAME_RES_VER().has_value());
    for (const auto& e : fs::recursive_directory_iterator(writable.path())) {
        EXPECT_FALSE(e.is_regular_file() && e.file_size() > bomb.size()) << e.path();
    }
}

} // namespace
} // namespace updatetest
