#include "init/Entry.h"

#include "app/base/Debug.h"
#include "app/game/GameApp.h"
#include "config/Settings.h"
#include "engine/asset/FileUtils.h"
#include "engine/platform/AssetUpdater.h"
#include "engine/platform/HttpClient.h"
#include "engine/scene/Director.h"
#include "init/DownloadManager.h"
#include "init/InitGameLogic.h"
#include "qz/PlatformService.h"

#include <cstdio>
#include <exception>

namespace app {

namespace {

struct State {
    Entry::PhoneStart phoneStart;
    std::string lastError;
};

State& state() {
    static State s;
    return s;
}

constexpr const char* kHttpPoller = "engine.HttpClient";

// The resource update: its check screen installs the native event bridge and
// enters the game when the update has ended.
void defaultPhoneStart(std::function<void()> enterGame) { InitGameLogic::phoneStart(std::move(enterGame)); }

// The protected call: a failure prints its message and stops the start.
bool protectedCall(const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        state().lastError = e.what();
    } catch (...) {
        state().lastError = "unknown failure";
    }
    std::fprintf(stderr, "start failed: %s\n", state().lastError.c_str());
    Debug::logError("start failed: %s", state().lastError);
    return false;
}

} // namespace

bool Entry::start() {
    Settings& settings = Settings::instance();
    state().lastError.clear();

    // 1. Files.
    auto& fu = engine::FileUtils::instance();
    fu.setPopupNotify(false);
    const std::string root = settings.getString("RES_ROOT");
    if (!root.empty()) fu.setResourceRoot(root);
    fu.addSearchPath("src/");
    fu.addSearchPath("res/");
    fu.addSearchPath("res/ui");

    // 2. Settings, then the engine. The log writes what the debug level asks
    // for (2: everything, replies dumped; 1: information and errors; 0: errors).
    Debug::setLevel(static_cast<int>(settings.get("DEBUG").asInt(2)));
    auto& director = engine::Director::getInstance();
    const double w = settings.get("DESIGN_WIDTH").asDouble(1136);
    const double h = settings.get("DESIGN_HEIGHT").asDouble(640);
    director.setDesignResolutionSize(w > 0 ? w : 1136, h > 0 ? h : 640, engine::Director::ResolutionPolicy::FixedWidth);
    director.addFramePoller(kHttpPoller, [] { engine::HttpClient::shared().poll(); });

    // 3. The updater raises code 11 when the app itself must be replaced.
    static_assert(static_cast<int>(engine::AssetUpdateEvent::Code::NewAppVersionRequired) == 11);

    // 4. The main step.
    return protectedCall([&settings] {
        qz::PlatformService::getInstance().openAppLaunch(settings.getString("GAME_CONFIG_URL"));
        if (settings.isDesktopPlatform()) {
            enterGame();
            return;
        }
        PhoneStart phone = state().phoneStart ? state().phoneStart : PhoneStart(defaultPhoneStart);
        phone([] { protectedCall([] { enterGame(); }); });
    });
}

const std::string& Entry::lastError() { return state().lastError; }

void Entry::setPhoneStart(PhoneStart start) { state().phoneStart = std::move(start); }

void Entry::enterGame() {
    if (GameApp::app()) return; // once per process
    auto app = GameApp::create("vantorel", "app.game");
    app->run();
}

void Entry::reset() {
    state() = State{};
    InitGameLogic::reset();
    DownloadManager::reset();
    engine::Director::getInstance().removeFramePoller(kHttpPoller);
}

} // namespace app
