// The game started against the local game server, in-process: the native
// launch call gets the server's address, the start reaches the login scene,
// and a session script runs against it.

#include "app/framework/command/Command.h"
#include "app/framework/util/NotificationCenter.h"
#include "app/game/GameApp.h"
#include "app/game/GameManager.h"
#include "app/game/ResourceManager.h"
#include "app/game/util/TimeManager.h"
#include "config/Settings.h"
#include "engine/asset/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/testing/Stage.h"
#include "engine/testing/StageScript.h"
#include "init/Entry.h"
#include "qz/FakePlatformService.h"
#include "qz/PlatformService.h"
#include "qz/QzNotificationCenter.h"
#include "qz/ResLoad.h"
#include "support/BuiltFakeServer.h"
#include "support/GameReset.h"
#include "tools/fake_server/FakeServer.h"

#include <gtest/gtest.h>

namespace {

void resetGame() { testsupport::resetGameServices(); }

class EntryE2ETest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGame();
        std::string error;
        server = testsupport::startBuiltServer(error);
        ASSERT_TRUE(server) << error;
        bridge = std::make_shared<qz::FakePlatformService>();
        qz::PlatformService::setInstance(bridge);
        auto& settings = app::Settings::instance();
        settings.set("RES_ROOT", std::string(SLOTS_RUNTIME_RES_DIR) + "/..");
        settings.set("GAME_CONFIG_URL", server->url());
    }
    void TearDown() override {
        resetGame();
        server->stop();
    }

    std::unique_ptr<fakeserver::FakeServer> server;
    std::shared_ptr<qz::FakePlatformService> bridge;
};

TEST_F(EntryE2ETest, TheGameStartsPointedAtTheLocalServerAndReachesTheLoginScene) {
    ASSERT_TRUE(app::Entry::start());
    const auto launches = bridge->callsNamed("openAppLaunch");
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].args.at(0).asString(), server->url());
    const auto ads = bridge->callsNamed("UnityAdsInit");
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads[0].args.at(1), core::Value(false));

    engine::Stage stage;
    engine::StageScript::Hooks hooks;
    hooks.sceneName = [] { return app::Command::getCurScene().name; };
    hooks.moduleOpen = [](const std::string& name) { return app::Command::getModule(name) != nullptr; };
    const auto r = engine::StageScript::run(stage, "until scene LoginScene 5\nframes 3\nexpect visible LoadingLayer\n",
                                            hooks);
    EXPECT_TRUE(r.ok) << r.error;
}

} // namespace
