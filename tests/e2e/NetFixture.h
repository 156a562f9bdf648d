#pragma once
// The server link against the fake game server, in-process on a loopback
// port: fresh services for every test, recording hooks in place of the
// screens (waiting lock, tips, scenes, bad-network dialog), a recorder of the
// events the link publishes, and frames driven until something happens.
#include "app/base/Debug.h"
#include "app/data/parser/ModelAccess.h"
#include "app/framework/util/NotificationCenter.h"
#include "app/game/util/Notify.h"
#include "app/network/HttpNetService.h"
#include "app/network/NetworkDelegate.h"
#include "app/network/NetworkHooks.h"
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

        settings = core::Value::record({
            {"DEBUG", 2},
            {"GAME_CONFIG_URL", server->url()},
            {"GAME_REQUEST_TIMEOUT", 0.5},
            {"REGISTER_LOGIN_PASSWD", kRegisterPasswd},
        });
        installHooks();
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
        app::NetworkHooks::install(app::NetworkHooks::defaults());
        app::NotificationCenter::getInstance().reset();
        engine::Director::reset();
        logSink_.reset();
    }

    void installHooks() {
        app::NetworkHooks hooks;
        hooks.openWaitingLock = [this] {
            if (!lockOpen) {
                lockOpen = true;
                ++lockOpens;
            }
        };
        hooks.closeWaitingLock = [this] { lockOpen = false; };
        hooks.showTips = [this](const std::string& text) { tips.push_back(text); };
        hooks.syncServerTime = [this](double t) { serverTimes.push_back(t); };
        hooks.initSceneAndState = [this](const std::string& name, const core::Value& args) {
            scenes.push_back(name);
            sceneArgs.push_back(args);
        };
        hooks.openBadNetwork = [this] { ++badNetwork; };
        hooks.platformLogout = [this] { ++logouts; };
        hooks.setStringForKey = [this](const std::string& key, const std::string& value) {
            saved.push_back(key + "=" + value);
        };
        hooks.setting = [this](std::string_view name) { return settings.get(name); };
        app::NetworkHooks::install(hooks);
    }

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
    core::Value settings;
    std::vector<Event> events;
    std::vector<std::string> tips;
    std::vector<double> serverTimes;
    std::vector<std::string> scenes;
    std::vector<core::Value> sceneArgs;
    std::vector<std::string> saved;
    std::vector<std::string> log;
    bool lockOpen = false;
    int lockOpens = 0;
    int badNetwork = 0;
    int logouts = 0;

private:
    std::unique_ptr<core::ScopedLogSink> logSink_;
};

} // namespace nettest
