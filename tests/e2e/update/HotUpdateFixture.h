#pragma once
// One phone start ("android") against a loopback update server: a fresh
// Director, bus, bridge (the fake platform service) and file roots over a
// temporary writable folder, the HTTP client polled at the frame's HTTP step,
// and a game starter that notes the frame and the version label it found.
//
// Network completions take real time, so `until` steps frames (with a short
// sleep) until a condition holds, with a real-time cap that only keeps a
// broken test from hanging.

#include "app/LogCapture.h"

#include "app/framework/util/NotificationCenter.h"
#include "core/Value.h"
#include "engine/asset/FileUtils.h"
#include "engine/asset/TextureCache.h"
#include "engine/platform/FileOps.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Json.h"
#include "engine/scene/Director.h"
#include "engine/testing/Stage.h"
#include "engine/ui/Text.h"
#include "init/DownloadManager.h"
#include "init/GameResVer.h"
#include "init/InitGameLogic.h"
#include "init/VersionNode.h"
#include "qz/FakePlatformService.h"
#include "qz/PlatformService.h"
#include "qz/QzNotificationCenter.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace updatetest {

namespace fs = std::filesystem;

// The version of the packaged res/project.manifest.
inline constexpr const char* kPackagedVersion = "1.0.0";

class HotUpdateTest : public ::testing::Test {
protected:
    void SetUp() override { boot(); }
    void TearDown() override { shutdown(); }

    // What a process start does up to the update, with a fresh everything.
    void boot() {
        engine::Director::reset();
        engine::FileUtils::reset();
        engine::TextureCache::reset();
        app::NotificationCenter::getInstance().reset();
        qz::QzNotificationCenter::reset();
        app::DownloadManager::reset();
        app::InitGameLogic::reset();
        app::GAME_RES_VER().reset();
        auto& files = engine::FileUtils::instance();
        files.setResourceRoot(fs::path(SLOTS_RUNTIME_RES_DIR).parent_path().string() + "/");
        files.setWritablePath(writable.path().string());
        for (const char* p : {"src/", "res/", "res/ui"}) {
            files.addSearchPath(p);
        }
        fake = std::make_shared<qz::FakePlatformService>();
        qz::PlatformService::setInstance(fake);
        http = std::make_unique<engine::HttpClient>();
        engine::HttpClient* client = http.get();
        engine::Director::getInstance().addFramePoller(app::InitGameLogic::kHttpPoller, [client] { client->poll(); });
        stage = std::make_unique<engine::Stage>();
        startedFrame.reset();
        startLabel.clear();
        app::InitGameLogic::setGameStarter([this] {
            startedFrame = engine::Director::getInstance().getTotalFrames();
            startLabel = app::VersionNode::create()->label()->getString();
        });
    }

    void shutdown() {
        logic.reset();
        app::InitGameLogic::reset();
        app::DownloadManager::reset();
        engine::Director::reset();
        stage.reset();
        if (http) {
            http->cancelAll();
        }
        http.reset();
        qz::QzNotificationCenter::reset();
        qz::PlatformService::reset();
        app::NotificationCenter::getInstance().reset();
        engine::FileUtils::reset();
        app::GAME_RES_VER().reset();
    }

    // Settings of a phone start against `server`.
    app::UpdateSettings settingsFor(const testsupport::LoopbackServer& server) const {
        app::UpdateSettings s;
        s.platform = "android";
        s.updateUrl = server.url("/res/");
        s.storeUrl = "https://store.example/app";
        s.http = http.get();
        return s;
    }

    void startUpdate(const testsupport::LoopbackServer& server) {
        logic = app::InitGameLogic::create(settingsFor(server));
        logic->run();
    }

    // A remote manifest of `version` with the given files (path -> content)
    // on `server`, and its version file.
    static std::string publish(testsupport::LoopbackServer& server, const std::string& version,
                               const std::map<std::string, std::string>& files, core::Value extra = {}) {
        core::Value assets = core::Value::record();
        for (const auto& [path, content] : files) {
            assets.set(path, core::Value::record({{"md5", engine::fileops::md5Hex(content)},
                                                  {"size", static_cast<std::int64_t>(content.size())}}));
        }
        core::Value manifest = core::Value::record({{"version", version},
                                                    {"packageUrl", server.url("/res/")},
                                                    {"remoteManifestUrl", server.url("/res/project.manifest")},
                                                    {"remoteVersionUrl", server.url("/res/version.manifest")},
                                                    {"assets", assets}});
        core::Value versionFile = core::Value::record({{"version", version}});
        if (extra.isRecord()) {
            for (const auto& [key, value] : extra.entries()) {
                manifest.set(key, value);
                versionFile.set(key, value);
            }
        }
        std::string text = engine::Json::stringify(manifest, 1);
        server.serve("/res/project.manifest", text);
        server.serve("/res/version.manifest", engine::Json::stringify(versionFile));
        return text;
    }

    // Steps frames until `done` holds; false when the real-time cap passed.
    bool until(const std::function<bool()>& done, std::chrono::seconds cap = std::chrono::seconds(20)) {
        auto end = std::chrono::steady_clock::now() + cap;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            stage->stepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    std::uint64_t frame() const { return engine::Director::getInstance().getTotalFrames(); }
    std::string text() const { return logic && logic->layer() ? logic->layer()->text() : std::string(); }
    bool started() const { return startedFrame.has_value(); }
    fs::path storage() const { return writable.path() / app::InitGameLogic::kStorageFolder; }
    // Where the search paths find a resource name now, relative to nothing.
    static std::string found(const std::string& name) {
        return engine::FileUtils::instance().findFile(name);
    }
    bool foundInStorage(const std::string& name) const {
        std::string path = found(name);
        return !path.empty() && fs::path(path).lexically_normal() == (storage() / name).lexically_normal();
    }

    testsupport::TempDir writable;
    // Outlives the client (reset in TearDown), so stopping it never waits on
    // the client's idle connections.
    testsupport::LoopbackServer server;
    std::shared_ptr<qz::FakePlatformService> fake;
    std::unique_ptr<engine::HttpClient> http;
    std::unique_ptr<engine::Stage> stage;
    std::shared_ptr<app::InitGameLogic> logic;
    std::optional<std::uint64_t> startedFrame;
    std::string startLabel;
    apptest::LogCapture log;
};

} // namespace updatetest
