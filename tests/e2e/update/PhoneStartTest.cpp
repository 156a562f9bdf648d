// The whole phone start: the entry hands over to the update, whose end
// creates the app object and opens the login scene.

#include "app/entry/EntryFixture.h"

#include "engine/platform/FileOps.h"
#include "engine/platform/Json.h"
#include "init/GameResVer.h"
#include "init/InitGameLogic.h"
#include "init/VersionNode.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Answers and closes the connection, so the process-wide client keeps no idle
// connection that would hold the server's stop up.
void serveClosing(testsupport::LoopbackServer& server, const std::string& path, std::string body) {
    server.get(path, [body = std::move(body)](const httplib::Request&, httplib::Response& res) {
        res.set_header("Connection", "close");
        res.set_content(body, "application/octet-stream");
    });
}

class PhoneStartTest : public entrytest::EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        app::GAME_RES_VER().reset();
        engine::FileUtils::instance().setWritablePath(writable.path().string());
        auto& settings = app::Settings::instance();
        settings.set("platform", "android");
        settings.set("GAME_UPDATE_URL", server.url("/res/"));
    }
    void TearDown() override {
        EntryTest::TearDown();
        app::GAME_RES_VER().reset();
    }

    bool until(const std::function<bool()>& done) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            stage.stepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    testsupport::TempDir writable;
    testsupport::LoopbackServer server;
};

TEST_F(PhoneStartTest, TheUpdateRunsBeforeTheAppObjectAndItsEndOpensTheLoginScene) {
    const std::string table = "bet_id,bet_max\n1,100\n";
    const std::string manifest = engine::Json::stringify(core::Value::record(
        {{"version", "1.0.1"},
         {"packageUrl", server.url("/res/")},
         {"assets", core::Value::record({{"config/dict_bet.csv",
                                          core::Value::record({{"md5", engine::fileops::md5Hex(table)}})}})}}));
    serveClosing(server, "/res/version.manifest", R"({"version":"1.0.1"})");
    serveClosing(server, "/res/project.manifest", manifest);
    serveClosing(server, "/res/config/dict_bet.csv", table);

    ASSERT_TRUE(app::Entry::start());
    entrytest::standIn("login", "LoginControl");
    EXPECT_FALSE(app::GameApp::app());
    ASSERT_NE(app::InitGameLogic::current(), nullptr);
    EXPECT_EQ(runningName(), "CheckVersionScene");
    // The native events reach the bus from the check screen on.
    EXPECT_TRUE(qz::QzNotificationCenter::getInstance().hasCallBackHandler());

    ASSERT_TRUE(until([] { return app::GAME_RES_VER().has_value(); }));
    stage.stepSeconds(2.5);
    EXPECT_FALSE(app::GameApp::app());
    ASSERT_TRUE(until([] { return app::GameApp::app() != nullptr; }));
    stage.stepFrames(2);
    EXPECT_EQ(sceneName(), "LoginScene");
    EXPECT_EQ(runningName(), "LoginScene");
    EXPECT_EQ(app::InitGameLogic::current(), nullptr);
    EXPECT_EQ(app::VersionNode::getVersion(), "1.0.1");
    // The services read the updated table.
    const std::string found = engine::FileUtils::instance().findFile("config/dict_bet.csv");
    EXPECT_EQ(fs::path(found).lexically_normal(), (writable.path() / "new_version/config/dict_bet.csv").lexically_normal());
}

} // namespace
