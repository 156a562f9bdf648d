#pragma once
// The game's services against the fake game server, in-process on a
// loopback port: fresh framework, models, settings, saved settings and
// server link for every test, the scriptable platform bridge (answers on
// later frames), a running scene with the game's layers, and the link's
// screens (waiting lock, tips, bad-network dialog) observed; the scene
// switch records its scenes where the test scene stands in for the game's.

#include "app/base/UITag.h"
#include "app/data/ConfigDataCenter.h"
#include "app/data/GameDataCenter.h"
#include "app/framework/command/Command.h"
#include "app/framework/util/NotificationCenter.h"
#include "app/game/util/Notify.h"
#include "app/game/util/TimeManager.h"
#include "app/game/util/UserDefault.h"
#include "app/network/HttpNetService.h"
#include "app/framework/manager/FrameworkModules.h"
#include "app/game/GameManager.h"
#include "app/game/ui/login/LoginModules.h"
#include "app/game/ui/waiting/control/WaitingControl.h"
#include "app/base/EventNames.h"
#include "support/GameScene.h"
#include "support/RecordingLink.h"
#include "support/TipLog.h"
#include "app/network/NetworkDelegate.h"
#include "config/Settings.h"
#include "core/Value.h"
#include "engine/asset/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Stage.h"
#include "qz/FakePlatformService.h"
#include "qz/PlatformService.h"
#include "qz/QzNotificationCenter.h"
#include "support/BuiltFakeServer.h"
#include "tools/fake_server/FakeServer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace logine2e {

constexpr std::int64_t kNoon = 1798718400;

class LoginE2EFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        server = testsupport::startBuiltServer(error);
        if (!server) {
            ADD_FAILURE() << error;
        }
    }
    static void TearDownTestSuite() {
        engine::HttpClient::shared().cancelAll();
        server.reset();
    }

    void SetUp() override {
        ASSERT_TRUE(server) << "the fake server did not start";
        server->clearScripts();
        server->clearRequests();
        server->setTime(kNoon);
        ++testNumber;

        engine::Director::reset();
        app::Command::reset();
        app::NotificationCenter::getInstance().reset();
        qz::QzNotificationCenter::reset();
        engine::FileUtils::reset();
        engine::FileUtils::instance().setPopupNotify(false);
        engine::FileUtils::instance().addSearchPath(std::string(SLOTS_RUNTIME_RES_DIR) + "/");
        engine::FileUtils::instance().addSearchPath(std::string(SLOTS_RUNTIME_RES_DIR) + "/ui/");
        engine::Random::shared().seed(20261226);
        app::ConfigDataCenter::clearAll();
        app::Settings::instance().reset();
        app::Settings::instance().set("GAME_CONFIG_URL", server->url());
        app::Settings::instance().set("GAME_REQUEST_TIMEOUT", 2.0);
        app::GameDataCenter::instance().reset();
        savedFile = std::filesystem::temp_directory_path() /
                    ("login_e2e_" + std::to_string(::getpid()) + "_" + std::to_string(testNumber) + ".json");
        std::filesystem::remove(savedFile);
        app::UserDefault::init(savedFile.string());
        app::TimeManager::reset();

        fake = std::make_shared<qz::FakePlatformService>();
        qz::PlatformService::setInstance(fake);
        app::Notify::init([](app::Notify::NativeHandler handler) {
            qz::QzNotificationCenter::getInstance().setCallBackHandler(std::move(handler));
        });

        if (withTestScene) {
            auto scene = testsupport::makeGameScene();
            engine::Director::getInstance().runWithScene(scene);
            app::Command::setCurScene(scene, "TestScene");
            for (const char* name : {"LoginScene", "LobbyScene"}) {
                app::GameManager::registerScene(name, [this, name](const core::Value&) {
                    scenes.emplace_back(name);
                    return engine::Scene::create();
                });
            }
            app::FrameworkModules::registerAll();
            app::LoginModules::registerAll();
        }
        screens_ += app::Notify::subscribe(app::EventNames::MsgEvent_EnterModule,
                                           [this](const std::string&, const core::Value& data) {
                                               if (data.getString("moduleName") == "BadNetworkControl")
                                                   ++badNetwork;
                                           });

        app::NetworkDelegate::reset();
        app::HttpNetService::reset();
        app::NetworkDelegate::init();
        if (!engine::Director::getInstance().hasFramePoller("engine.HttpClient")) {
            engine::Director::getInstance().addFramePoller("engine.HttpClient",
                                                           [] { engine::HttpClient::shared().poll(); });
        }
    }

    void TearDown() override {
        app::NetworkDelegate::reset();
        app::HttpNetService::reset();
        engine::HttpClient::shared().cancelAll();
        screens_.clear();
        app::GameManager::reset();
        app::Command::destroyModuleAll();
        app::Command::reset();
        app::NotificationCenter::getInstance().reset();
        qz::QzNotificationCenter::reset();
        qz::PlatformService::reset();
        engine::Director::reset();
        app::ConfigDataCenter::clearAll();
        app::Settings::instance().reset();
        app::GameDataCenter::instance().reset();
        app::TimeManager::reset();
        app::UserDefault::reset();
        std::filesystem::remove(savedFile);
        engine::FileUtils::reset();
    }

    // Frames until `done` holds; a generous limit keeps a broken test from
    // hanging (nothing is timed).
    bool pump(const std::function<bool()>& done) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            engine::Director::getInstance().drawFrame(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool settle() {
        return pump([] { return app::NetworkDelegate::pendingRequests() == 0; });
    }

    std::vector<fakeserver::RecordedRequest> requestsOf(const std::string& action) const {
        std::vector<fakeserver::RecordedRequest> out;
        for (auto& r : server->requests()) {
            if (r.action == action)
                out.push_back(r);
        }
        return out;
    }

    // The game's own scenes run instead (the whole-session tests).
    bool withTestScene = true;

    static inline std::unique_ptr<fakeserver::FakeServer> server;
    static inline int testNumber = 0;
    std::shared_ptr<qz::FakePlatformService> fake;
    engine::Stage stage;
    std::filesystem::path savedFile;
    testsupport::TipLog tipLog;
    std::vector<std::string>& tips = tipLog.tips;
    std::vector<std::string> scenes;
    static bool lockOpen() { return testsupport::waitingLockOpen(); }
    int badNetwork = 0;
    app::Subscriptions screens_;
};

} // namespace logine2e
