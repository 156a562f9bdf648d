#pragma once
// The server link against the fake game server, in-process on a loopback
// port: fresh services for every test on a scene with the game's layers,
// the real waiting lock, tips and bad-network dialog observed, recording
// scenes in place of the game's, a recorder of the events the link
// publishes, and frames driven until something happens.
#include "app/base/Debug.h"
#include "app/data/parser/ModelAccess.h"
#include "app/framework/util/NotificationCenter.h"
#include "app/game/util/Notify.h"
#include "app/network/HttpNetService.h"
#include "app/network/NetworkDelegate.h"
#include "app/base/EventNames.h"
#include "app/base/UITag.h"
#include "app/framework/command/Command.h"
#include "app/framework/manager/FrameworkModules.h"
#include "app/game/ui/login/LoginModules.h"
#include "app/game/ui/waiting/control/WaitingControl.h"
#include "config/Settings.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "qz/FakePlatformService.h"
#include "support/RecordingLink.h"
#include "support/GameScene.h"
#include "support/SceneLog.h"
#include "app/game/util/TimeManager.h"
#include "app/network/UserInterface.h"
#include "core/Log.h"
#include "engine/asset/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Random.h"
#include "engine/scene/Director.h"
#include "support/BuiltFakeServer.h"
#include "tools/fake_server/FakeServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace nettest {

constexpr std::int64_t kNoon = 1798718400;
// The registration login password of the tests; it must never reach the log.
inline const std::string kRegisterPasswd = "739215";

struct Event {
    std::string name;
    core::Value data;
};

class NetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::reset();
        app::NotificationCenter::getInstance().reset();
        engine::FileUtils::reset();
        engine::FileUtils::instance().addSearchPath(SLOTS_RUNTIME_RES_DIR);
        engine::FileUtils::instance().addSearchPath(std::string(SLOTS_RUNTIME_RES_DIR) + "/ui");
        engine::Random::shared().seed(20261226);
        app::NetworkDelegate::reset();
        app::HttpNetService::reset();
        app::ModelAccess::clearSession();

        // The capture first, then the mask over it: what the test reads is
        // what the game's log would show.
        logSink_ = std::make_unique<core::ScopedLogSink>(
            [this](core::LogLevel, std::string_view line) { log.emplace_back(line); });
        app::Debug::installMaskingSink();

        ASSERT_TRUE(server) << "the fake server did not start";
        server->clearScripts();
        server->clearRequests();
        server->setTime(kNoon);
        ++testNumber_;

        app::Settings::instance().reset();
        settings.set("DEBUG", 2);
        settings.set("GAME_CONFIG_URL", server->url());
        settings.set("GAME_REQUEST_TIMEOUT", 0.5);
        settings.set("REGISTER_LOGIN_PASSWD", kRegisterPasswd);
        installScreens();
        app::NetworkDelegate::init();
    }

    // One server for the suite: stopping it waits for the connections the
    // HTTP client keeps alive, which would cost every test seconds.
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

    void TearDown() override {
        app::NetworkDelegate::reset();
        app::HttpNetService::reset();
        engine::HttpClient::shared().cancelAll();
        screens_.clear();
        sceneLog_.reset();
        app::Command::destroyModuleAll();
        app::Command::reset();
        qz::PlatformService::reset();
        app::Settings::instance().reset();
        app::NotificationCenter::getInstance().reset();
        engine::Director::reset();
        logSink_.reset();
    }

    // A scene with the game's layers for the lock and the dialog, the HTTP
    // poller of the frame, the platform's log-out recorded, and counters of
    // the lock and the dialog as they open.
    void installScreens() {
        app::Command::reset();
        app::FrameworkModules::registerAll();
        app::LoginModules::registerAll();
        auto scene = testsupport::makeGameScene();
        engine::Director::getInstance().runWithScene(scene);
        app::Command::setCurScene(scene, "NetTestScene");
        engine::Director::getInstance().addFramePoller("engine.HttpClient",
                                                       [] { engine::HttpClient::shared().poll(); });
        platform = std::make_shared<qz::FakePlatformService>();
        qz::PlatformService::setInstance(platform);
        sceneLog_ = std::make_unique<testsupport::SceneLog>();
        screens_ += app::Notify::subscribe(app::EventNames::MsgEvent_EnterModule,
                                           [this](const std::string&, const core::Value& data) {
                                               const std::string name = data.getString("moduleName");
                                               if (name == app::WaitingControl::kModuleName) ++lockOpens;
                                               if (name == "BadNetworkControl") ++badNetwork;
                                           });
    }

    // The settings as the test changes them.
    struct SettingsRef {
        void set(const std::string& name, core::Value value) { app::Settings::instance().set(name, std::move(value)); }
        void erase(const std::string& name) { app::Settings::instance().set(name, {}); }
        core::Value get(std::string_view name) const { return app::Settings::instance().get(name); }
    };

    // Records every dispatch of these names, in order.
    void record(const std::vector<std::string>& names, std::function<void(const std::string&)> onEvent = {}) {
        for (const auto& n : names) {
            app::Notify::addListener(
                n,
                [this, onEvent](const std::string& name, const core::Value& data) {
                    events.push_back({name, data});
                    if (onEvent) {
                        onEvent(name);
                    }
                },
                "NetTest");
        }
    }

    std::size_t count(const std::string& name) const {
        std::size_t n = 0;
        for (const auto& e : events) {
            n += e.name == name ? 1 : 0;
        }
        return n;
    }
    const Event* last(const std::string& name) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it) {
            if (it->name == name) {
                return &*it;
            }
        }
        return nullptr;
    }

    // Frames until `done` holds (a generous limit keeps a broken test from
    // hanging; nothing is timed).
    bool pump(const std::function<bool()>& done) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            engine::Director::getInstance().drawFrame(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Frames until no request of the link is out.
    bool settle() {
        return pump([] { return app::NetworkDelegate::pendingRequests() == 0; });
    }

    bool logContains(const std::string& text) const {
        for (const auto& line : log) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // The login fields of a guest on a desktop platform; each test is a
    // device of its own, so it starts with a new player.
    static core::Value guestLoginFields() {
        return core::Value::record({{"id", 0},
                                    {"lang", "en"},
                                    {"sso", ""},
                                    {"person", ""},
                                    {"deviceType", 3},
                                    {"deviceId", "device-" + std::to_string(testNumber_)},
                                    {"guest", 1}});
    }
    // Logs in as a guest and waits for the answer; the token it got.
    std::string loginAsGuest() {
        app::UserInterface::login(guestLoginFields());
        EXPECT_TRUE(settle());
        return app::ModelAccess::token();
    }
    // The total bet of the lowest bet on a machine.
    std::int64_t lowestTotalBet(int machineId) {
        return server->withGame([machineId](fakeserver::FakeGame& game) {
            return game.tables().row("dict_bet", 1).getInt("bet_max") * game.machine(machineId)->lineCount();
        });
    }

    static inline std::unique_ptr<fakeserver::FakeServer> server;
    static inline int testNumber_ = 0;
    SettingsRef settings;
    std::vector<Event> events;
    // The tips shown, from the line every tip writes to the log.
    std::vector<std::string> tips() const {
        std::vector<std::string> out;
        for (const auto& line : log) {
            if (auto at = line.find("Tips: "); at != std::string::npos) out.push_back(line.substr(at + 6));
        }
        return out;
    }
    std::unique_ptr<testsupport::SceneLog> sceneLog_;
    const std::vector<std::string>& scenes() const { return sceneLog_->scenes; }
    const std::vector<core::Value>& sceneArgs() const { return sceneLog_->sceneArgs; }
    std::shared_ptr<qz::FakePlatformService> platform;
    std::vector<std::string> log;
    static bool lockOpen() { return testsupport::waitingLockOpen(); }
    int lockOpens = 0;
    int badNetwork = 0;

private:
    app::Subscriptions screens_;
    std::unique_ptr<core::ScopedLogSink> logSink_;
};

} // namespace nettest
