/*
 * Builds the single app object and brings the game's services up and down around it. A file-local
 * state holds the app pointer and the list of started services; create fills both, app() reads the
 * pointer, and reset empties them. The order matters: services run first, then the constructor,
 * whose onCreate seeds the random generator and subscribes to the foreground and background
 * events, and only then does app() return the object. Those two events end in TimeManager, which
 * records when the game left and came back. run is called separately afterwards and opens the
 * first scene.
 */
#include "app/game/GameApp.h"

#include "app/base/Debug.h"
#include "app/data/GameDataCenter.h"
#include "app/game/CommonDefine.h"
#include "app/game/GameManager.h"
#include "app/game/PayManager.h"
#include "app/game/ResourceManager.h"
#include "app/game/ui/ScreenModules.h"
#include "app/game/util/Notify.h"
#include "app/game/util/TimeManager.h"
#include "app/network/NetworkDelegate.h"
#include "engine/platform/Random.h"
#include "packages/MachinePackages.h"
#include "qz/PlatformService.h"
#include "qz/QzNotificationCenter.h"

#include <chrono>
#include <functional>

namespace app {

namespace {

struct Service {
    std::string name;
    std::function<void()> stop;
};

struct State {
    std::shared_ptr<GameApp> app;
    // Started services, oldest first.
    std::vector<Service> services;
};

State& state() {
    static State s;
    return s;
}

// A service is recorded only after its init has returned, so one whose init throws is not in the
// list and reset will not call its stop.
void start(std::string name, const std::function<void()>& init, std::function<void()> stop) {
    init();
    state().services.push_back(Service{std::move(name), std::move(stop)});
}

} // namespace

void GameApp::startFrameworkServices() {
    // The sink wraps the one in place, so it is installed once per process
    // and never removed.
    static bool masking = false;
    // reset leaves this flag alone, so a create after a reset starts the game services again
    // without wrapping the sink a second time.
    if (!masking) {
        Debug::installMaskingSink();
        masking = true;
    }
}

void GameApp::startGameServices() {
    start("TimeManager", &TimeManager::init, &TimeManager::reset);
    start(
        "Notify",
        [] {
            // Notify does not know the native center itself; it passes its handler to this
            // function, which installs it there. The stop below puts an empty handler in its
            // place.
            Notify::init([](Notify::NativeHandler handler) {
                qz::QzNotificationCenter::getInstance().setCallBackHandler(std::move(handler));
            });
        },
        [] { qz::QzNotificationCenter::getInstance().setCallBackHandler({}); });
    start(
        "GameDataCenter", [] { GameDataCenter::instance().init(); }, [] { GameDataCenter::instance().reset(); });
    start("NetworkDelegate", &NetworkDelegate::init, &NetworkDelegate::reset);
    start(
        "PayManager", [] { PayManager::getInstance().init(); }, [] { PayManager::getInstance().reset(); });
}

std::shared_ptr<GameApp> GameApp::create(const std::string& appName, const std::string& packageRoot) {
    State& s = state();
    if (s.app) return s.app;
    // Asked separately from the app pointer: if the constructor throws, the services stay recorded
    // while app() is still empty, and the next create must not start them twice.
    if (s.services.empty()) {
        startFrameworkServices();
        startGameServices();
    }
    auto created = std::make_shared<GameApp>(appName, packageRoot);
    s.app = created;
    return created;
}

std::shared_ptr<GameApp> GameApp::app() { return state().app; }

std::vector<std::string> GameApp::startedServices() {
    std::vector<std::string> names;
    for (const auto& service : state().services) names.push_back(service.name);
    return names;
}

GameApp::GameApp(std::string appName, std::string root) {
    // The base part: the frame-rate display stays off, then onCreate, which
    // must not touch what is stored below.
    onCreate();
    name = std::move(appName);
    packageRoot = std::move(root);
}

GameApp::~GameApp() = default;

void GameApp::onCreate() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // The seed is the clock in whole seconds, so two app objects created within the same second
    // get the same one.
    engine::Random::shared().seed(static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count()));
    // The listeners reach the app object through app(), which is set once
    // the constructor is done; before that there is nothing to stamp.
    slots_.clear();
    slots_ += Notify::subscribe(APP_ENTER_FOREGROUND_EVENT, [](const std::string& event, const core::Value& data) {
        if (auto a = GameApp::app()) a->onEnterForeground(event, data);
    });
    slots_ += Notify::subscribe(APP_ENTER_BACKGROUND_EVENT, [](const std::string& event, const core::Value& data) {
        if (auto a = GameApp::app()) a->onEnterBackground(event, data);
    });
}

void GameApp::run() {
    ResourceManager::loadAllLocalizes();
    ResourceManager::loadAllModules();
    // Has to come before the last call of run, which looks "LoginScene" up by name in the scene
    // table.
    ScreenModules::registerAll();
    // The machines' compiled-in packages; each is active while its scene runs.
    packages::registerAll();
    qz::PlatformService::getInstance().UnityAdsInit(CommonDefine::UNITY_ADS_GAMEID().value_or(""), false);
    GameManager::initSceneAndState("LoginScene");
}

void GameApp::exit() { Notify::removeAllListener(); }

void GameApp::onEnterBackground(const std::string& /*name*/, const core::Value& /*data*/) {
    TimeManager::recordTimeWhenBackground();
}

void GameApp::onEnterForeground(const std::string& /*name*/, const core::Value& /*data*/) {
    TimeManager::recordTimeWhenForeground();
}

void GameApp::reset() {
    State& s = state();
    // Only this reference is dropped. A caller still holding the pointer from create keeps the
    // object alive, though app() already returns none.
    s.app.reset();
    auto services = std::move(s.services);
    s.services.clear();
    // Later services may lean on earlier ones, so the walk goes backwards: PayManager,
    // NetworkDelegate, GameDataCenter, Notify, TimeManager. An exception from one stop is logged
    // and the rest are still stopped.
    for (auto it = services.rbegin(); it != services.rend(); ++it) {
        try {
            it->stop();
        } catch (const std::exception& e) {
            Debug::logError("GameApp: stopping %s failed: %s", it->name, e.what());
        }
    }
}

} // namespace app
