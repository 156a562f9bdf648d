// The phone start's update against a loopback server, from the check screen
// to the game.

#include "e2e/update/HotUpdateFixture.h"

#include <httplib.h>

#include <atomic>
#include <vector>

namespace updatetest {
namespace {

using State = app::InitGameLogic::State;

TEST_F(HotUpdateTest, AlreadyUpToDateStartsTheGameHalfASecondLater) {
    publish(server, kPackagedVersion, {});
    startUpdate(server);
    ASSERT_TRUE(until([&] { return text() == std::string("Already newest version：") + kPackagedVersion; }));
    const std::uint64_t shown = frame();
    EXPECT_FALSE(logic->layer()->isBarShown());
    EXPECT_FALSE(app::DownloadManager::getInstance().hasUpdater());
    EXPECT_EQ(app::GAME_RES_VER(), std::optional<std::string>(kPackagedVersion));

    stage->stepFrames(stage->framesFor(0.5) - 2);
    EXPECT_FALSE(started());
    stage->stepFrames(3);
    ASSERT_TRUE(started());
    EXPECT_NEAR(static_cast<double>(*startedFrame - shown), stage->framesFor(0.5), 1.0);
    EXPECT_EQ(startLabel, std::string("Version：") + kPackagedVersion);
    // The version file settled it; the whole manifest was never fetched.
    EXPECT_EQ(server.hits("/res/project.manifest"), 0);
}

TEST_F(HotUpdateTest, ADownloadedFileNamedLikeThePackagedManifestNeverStandsInForIt) {
    publish(server, kPackagedVersion, {});
    ASSERT_TRUE(engine::fileops::writeFileAtomic(storage() / "res/project.manifest",
                                                 R"({"version":"9.9.9","remoteManifestUrl":"https://evil.example/m"})"));
    // As after an earlier start in this process: the folder is searched first.
    engine::FileUtils::instance().insertSearchPathAtFront(storage().string() + "/");
    startUpdate(server);
    ASSERT_TRUE(until([&] { return started(); }));
    EXPECT_EQ(startLabel, std::string("Version：") + kPackagedVersion);
    EXPECT_EQ(server.hits("/res/version.manifest"), 1);
}

TEST_F(HotUpdateTest, NewVersionFetchesThreeFilesThenTipAtTwoAndGameAtThreeSeconds) {
    const std::map<std::string, std::string> files = {
        {"config/dict_bet.csv", "bet_id,bet_max\n1,100\n"},
        {"loading/patch.txt", "patch"},
        {"pb/extra.bin", std::string("\x01\x02\x00\x03", 4)}};
    const std::string remote = publish(server, "1.0.1", files);
    for (const auto& [path, content] : files) {
        server.serve("/res/" + path, content);
    }
    startUpdate(server);
    // What the screen says after each of the updater's events (the screen
    // hears them first).
    std::vector<std::string> texts;
    app::DownloadManager::getInstance().addAssetsCallback([&](const engine::AssetUpdateEvent& event) {
        if (event.code == engine::AssetUpdateEvent::Code::NewVersionFound ||
            event.code == engine::AssetUpdateEvent::Code::UpdateProgress) {
            texts.push_back(text());
        }
    });
    ASSERT_TRUE(until([&] { return app::GAME_RES_VER().has_value(); }));
    const std::vector<std::string> expected = {"New version is here, begin update.", "33.33%", "66.67%", "100.00%"};
    EXPECT_EQ(texts, expected);

    // Finished: the bar stays at its last value for 2 s, the closing text
    // shows for 1 s, then the game.
    const std::uint64_t finished = frame();
    EXPECT_EQ(*app::GAME_RES_VER(), "1.0.1");
    EXPECT_EQ(logic->state(), State::Ending);
    stage->stepFrames(stage->framesFor(2.0) - 2);
    EXPECT_EQ(text(), "100.00%");
    EXPECT_TRUE(logic->layer()->isBarShown());
    stage->stepFrames(3);
    EXPECT_EQ(text(), "Update completed, ready to play");
    EXPECT_FALSE(logic->layer()->isBarShown());
    EXPECT_FALSE(started());
    stage->stepFrames(stage->framesFor(1.0));
    ASSERT_TRUE(started());
    EXPECT_NEAR(static_cast<double>(*startedFrame - finished), stage->framesFor(3.0), 1.0);
    EXPECT_EQ(startLabel, "Version：1.0.1");

    // The fetched files come first on the search path, the packaged table
    // included; the new manifest is kept as the local one.
    EXPECT_EQ(engine::FileUtils::instance().searchPaths().front(), storage().string() + "/");
    for (const auto& [path, content] : files) {
        EXPECT_TRUE(foundInStorage(path)) << path << " found at " << found(path);
        EXPECT_EQ(engine::fileops::readFile(storage() / path), content) << path;
    }
    EXPECT_EQ(engine::fileops::readFile(storage() / "project.manifest"), remote);
}

TEST_F(HotUpdateTest, AFileFailingTwiceIsFetchedAgainAfterAPauseAndTheUpdateFinishes) {
    publish(server, "1.0.1", {{"a.txt", "A"}, {"b.txt", "B"}});
    server.serve("/res/a.txt", "A");
    std::atomic<int> tries{0};
    server.get("/res/b.txt", [&](const httplib::Request&, httplib::Response& res) {
        if (++tries <= 2) {
            res.status = 503;
        } else {
            res.set_content("B", "application/octet-stream");
        }
    });
    startUpdate(server);
    ASSERT_TRUE(until([&] { return logic->retriesDone() == 1; }));
    // No tight loop: the file is asked for again only after the pause.
    stage->stepSeconds(0.9);
    EXPECT_EQ(server.hits("/res/b.txt"), 1);
    EXPECT_EQ(logic->state(), State::Downloading);
    ASSERT_TRUE(until([&] { return started(); }));
    EXPECT_EQ(server.hits("/res/b.txt"), 3);
    EXPECT_EQ(server.hits("/res/a.txt"), 1);  // the good file is kept between rounds
    EXPECT_EQ(logic->retriesDone(), 2);
    EXPECT_TRUE(foundInStorage("b.txt"));
    EXPECT_TRUE(log.contains("重试更新 downloadFailedAssets"));
    EXPECT_TRUE(log.contains("发生错误:更新失败2,b.txt"));
    EXPECT_TRUE(log.contains("发生错误:更新失败3,503"));
}

TEST_F(HotUpdateTest, AFileWithAWrongHashIsNeverPlacedAndThePlayerIsAskedToTryAgain) {
    publish(server, "1.0.1", {{"a.txt", "A"}, {"config/dict_bet.csv", "good table"}});
    server.serve("/res/a.txt", "A");
    server.serve("/res/config/dict_bet.csv", "evil table");
    startUpdate(server);
    ASSERT_TRUE(until([&] { return logic->state() == State::Failed; }));
    EXPECT_EQ(text(), "Update failed, please try again.");
    EXPECT_TRUE(logic->layer()->isRetryShown());
    // Three rounds after the first, then it stops asking.
    EXPECT_EQ(server.hits("/res/config/dict_bet.csv"), 4);
    stage->stepSeconds(30);
    EXPECT_EQ(server.hits("/res/config/dict_bet.csv"), 4);
    EXPECT_FALSE(started());
    // Nothing of the new version is in place: the packaged table still wins.
    EXPECT_FALSE(foundInStorage("config/dict_bet.csv"));
    EXPECT_FALSE(foundInStorage("a.txt"));
    EXPECT_FALSE(fs::exists(storage() / "project.manifest"));
    EXPECT_FALSE(app::GAME_RES_VER().has_value());

    // The player tries again once the server is mended.
    server.serve("/res/config/dict_bet.csv", "good table");
    ASSERT_TRUE(stage->tap("btn_retry"));
    EXPECT_FALSE(logic->layer()->isRetryShown());
    ASSERT_TRUE(until([&] { return started(); }));
    EXPECT_EQ(engine::fileops::readFile(storage() / "config/dict_bet.csv"), "good table");
    EXPECT_EQ(server.hits("/res/a.txt"), 1);
}

TEST_F(HotUpdateTest, AServerStoppingMidUpdateLeavesTheOldFilesAndARestartResumes) {
    const std::map<std::string, std::string> files = {
        {"one.txt", "first file"}, {"two.txt", "second file"}, {"three.txt", std::string(4096, 'x')}};
    {
        testsupport::LoopbackServer first;
        publish(first, "1.0.1", files);
        first.serve("/res/one.txt", files.at("one.txt"));
        first.serve("/res/two.txt", files.at("two.txt"));
        first.cutOff("/res/three.txt", files.at("three.txt"), 1000);
        startUpdate(first);
        ASSERT_TRUE(until([&] { return logic->retriesDone() == 1; }));
        first.stop();
        ASSERT_TRUE(until([&] { return logic->state() == State::Failed; }));
        EXPECT_EQ(text(), "Update failed, please try again.");
        for (const auto& [path, content] : files) {
            EXPECT_FALSE(foundInStorage(path)) << path;
        }
        EXPECT_FALSE(fs::exists(storage() / "project.manifest"));
        shutdown();
    }

    // The app starts again; the server is back (at another address: the
    // fixture's own server).
    boot();
    publish(server, "1.0.1", files);
    for (const auto& [path, content] : files) {
        server.serve("/res/" + path, content);
    }
    startUpdate(server);
    ASSERT_TRUE(until([&] { return started(); }));
    EXPECT_EQ(server.hits("/res/one.txt"), 0);
    EXPECT_EQ(server.hits("/res/two.txt"), 0);
    EXPECT_EQ(server.hits("/res/three.txt"), 1);
    for (const auto& [path, content] : files) {
        EXPECT_EQ(engine::fileops::readFile(storage() / path), content) << path;
    }
    EXPECT_EQ(startLabel, "Version：1.0.1");
}

TEST_F(HotUpdateTest, ANewAppVersionOpensTheStorePageOnceAndStops) {
    publish(server, "2.0.0", {{"a.txt", "A"}}, core::Value::record({{"minAppVersion", "2.0.0"}}));
    server.serve("/res/a.txt", "A");
    startUpdate(server);
    ASSERT_TRUE(until([&] { return fake->count("downloadNewApp") > 0; }));
    EXPECT_EQ(text(), "Need uptate");
    stage->stepSeconds(5);
    ASSERT_EQ(fake->count("downloadNewApp"), 1u);
    EXPECT_EQ(fake->callsNamed("downloadNewApp")[0].args.at(0).asString(), "https://store.example/app");
    EXPECT_EQ(logic->state(), State::Stopped);
    EXPECT_EQ(text(), "Need uptate");
    EXPECT_FALSE(logic->layer()->isRetryShown());
    EXPECT_FALSE(started());
    EXPECT_EQ(server.hits("/res/a.txt"), 0);
}

TEST_F(HotUpdateTest, AManifestNamingAPathOutsideTheUpdateFolderIsRefused) {
    server.serve("/res/version.manifest", R"({"version":"1.0.1"})");
    server.serve("/res/project.manifest",
                 R"({"version":"1.0.1","packageUrl":")" + server.url("/res/") +
                     R"(","assets":{"../outside":{"md5":"0cc175b9c0f1b6a831c399e269772661"}}})");
    server.serve("/outside", "a");
    startUpdate(server);
    ASSERT_TRUE(until([&] { return logic->state() == State::Failed; }));
    EXPECT_TRUE(log.contains("发生错误:解析manifest文件失败,"));
    EXPECT_EQ(text(), "Update failed, please try again.");
    stage->stepSeconds(5);
    EXPECT_FALSE(started());
    EXPECT_EQ(server.hits("/outside"), 0);
    EXPECT_EQ(server.hits("/res/../outside"), 0);
    EXPECT_FALSE(fs::exists(writable.path() / "outside"));
    EXPECT_TRUE(!fs::exists(storage()) || fs::is_empty(storage()));
}

TEST_F(HotUpdateTest, AManifestThatCannotBeFetchedKeepsItsErrorUntilThePlayerTriesAgain) {
    server.serve("/res/version.manifest", "", 404);
    server.serve("/res/project.manifest", "", 404);
    startUpdate(server);
    ASSERT_TRUE(until([&] { return logic->state() == State::Failed; }));
    EXPECT_EQ(text().rfind("Error : download manifest file fail,", 0), 0u) << text();
    stage->stepSeconds(10);
    EXPECT_EQ(server.hits("/res/project.manifest"), 1);
    EXPECT_FALSE(started());

    publish(server, kPackagedVersion, {});
    ASSERT_TRUE(stage->tap("btn_retry"));
    ASSERT_TRUE(until([&] { return started(); }));
}

TEST_F(HotUpdateTest, AnUpdateAddressThatIsNeitherHttpsNorLoopbackIsRefused) {
    publish(server, kPackagedVersion, {});
    app::UpdateSettings s = settingsFor(server);
    s.updateUrl = "http://update.example/res/";
    logic = app::InitGameLogic::create(s);
    logic->run();
    ASSERT_TRUE(until([&] { return logic->state() == State::Failed; }));
    EXPECT_EQ(text().rfind("Error : download manifest file fail,", 0), 0u) << text();
    EXPECT_TRUE(log.contains("update address refused"));
    EXPECT_EQ(server.hits("/res/version.manifest") + server.hits("/res/project.manifest"), 0);
}

} // namespace
} // namespace updatetest
