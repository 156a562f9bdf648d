#include "app/game/GameApp.h"

#include "app/base/Debug.h"
#include "app/data/GameDataCenter.h"
#include "app/framework/command/Command.h"
#include "app/framework/command/FrameworkHooks.h"
#include "app/game/CommonDefine.h"
#include "app/game/GameManager.h"
#include "app/game/PayManager.h"
#include "app/game/ResourceManager.h"
#include "app/game/util/Notify.h"
#include "app/game/util/ServiceHooks.h"
#include "app/game/util/TimeManager.h"
#include "app/network/NetworkDelegate.h"
#include "engine/platform/Random.h"
#include "qz/PlatformService.h"
#include "qz/QzNotificationCenter.h"
#include "qz/ResLoad.h"

#include <chrono>

namespace app {

namespace {

struct State {
    std::shared_ptr<GameApp> app;
    bool servicesReady = false;
    std::vector<std::string> journal;
};

State& state() {
    static State s;
    return s;
}

// A service the game does not have yet: its place in the order is kept.
void pending(const char* name) { GameApp::record(name); }

void installSpriteSheetLoader() {
    FrameworkHooks::SpriteSheetLoader loader;
    loader.loadSpriteFrame = [](const std::string& path, bool resident) {
        qz::ResLoad::getInstance().loadSpriteFrame(path, resident);
    };
    loader.setLoadFinishHandler = [](std::function<void()> onFinish) {
        qz::ResLoad::getInstance().setLoadFinishHandler(std::move(onFinish));
    };
    loader.start = [] { qz::ResLoad::getInstance().start(); };
    FrameworkHooks::setSpriteSheetLoader(std::move(loader));
}

} // namespace

void GameApp::record(std::string step) { state().journal.push_back(std::move(step)); }
const std::vector<std::string>& GameApp::journal() { return state().journal; }
void GameApp::clearJournal() { state().journal.clear(); }

void GameApp::setupFrameworkServices() {
    record("Debug");
    static bool masking = false; // the sink wraps the one in place: once per process
    if (!masking) {
        Debug::installMaskingSink();
        masking = true;
    }
    record("helpers");
    record("DragWidgets");
    record("NodeExtensions");
    record("RichTextExtension");
    record("BitmapLabelExtension");
    record("Command");
    record("BasePanel");
    record("NotificationCenter");
    record("TimeManager");
    record("AudioManager");
    record("UILoader");
    installSpriteSheetLoader();
    // The click sound, tips and popup entrance reach the framework.
    ServiceHooks::install();
}

void GameApp::setupGameServices() {
    record("GlobalTimers");
    record("Localize");
    record("GameDataCenter");
    record("ConfigDataCenter");
    record("CommonDefine");
    record("MessageType");
    pending("NetworkDelegate");
    pending("UserInterface");
    record("NotifyMessage");
    record("ResourceManager");
    record("GameManager");
    pending("DownloadManager");
    pending("PayManager");
    record("Notify");
    record("UserDefault");
    record("Tools");
    pending("FaceBookManager");
    pending("SlotsManager");
    pending("SlotsAudioManager");
    record("puts");
    record("AnimationUtil");

    record("TimeManager.init");
    TimeManager::init();
    record("Notify.init");
    Notify::init([](Notify::NativeHandler handler) {
        qz::QzNotificationCenter::getInstance().setCallBackHandler(std::move(handler));
    });
    record("GameDataCenter.init");
    GameDataCenter::instance().init();
    record("NetworkDelegate.init");
    NetworkDelegate::init();
    record("PayManager.init");
    PayManager::getInstance().init();
}

std::shared_ptr<GameApp> GameApp::create(const std::string& appName, const std::string& packageRoot) {
    State& s = state();
    if (s.app) return s.app;
    if (!s.servicesReady) {
        setupFrameworkServices();
        setupGameServices();
        s.servicesReady = true;
    }
    auto created = std::make_shared<GameApp>(appName, packageRoot);
    s.app = created;
    return created;
}

std::shared_ptr<GameApp> GameApp::app() { return state().app; }

GameApp::GameApp(std::string appName, std::string root) {
    // The base part: the frame-rate display stays off, then onCreate, which
    // must not touch what is stored below.
    record("GameApp.onCreate");
    onCreate();
    name = std::move(appName);
    packageRoot = std::move(root);
    record("GameApp.constructed");
}

GameApp::~GameApp() = default;

void GameApp::onCreate() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    engine::Random::shared().seed(static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count()));
    Notify::removeListenerWithTag("GameApp");
    // The listeners reach the app object through app(), which is set once
    // the constructor is done; before that there is nothing to stamp.
    Notify::addListener(
        APP_ENTER_FOREGROUND_EVENT,
        [](const std::string& event, const core::Value& data) {
            if (auto a = GameApp::app()) a->onEnterForeground(event, data);
        },
        "GameApp");
    Notify::addListener(
        APP_ENTER_BACKGROUND_EVENT,
        [](const std::string& event, const core::Value& data) {
            if (auto a = GameApp::app()) a->onEnterBackground(event, data);
        },
        "GameApp");
}

void GameApp::run() {
    record("loadAllLocalizes");
    ResourceManager::loadAllLocalizes();
    record("loadAllModules");
    ResourceManager::loadAllModules();
    record("UnityAdsInit");
    qz::PlatformService::getInstance().UnityAdsInit(CommonDefine::UNITY_ADS_GAMEID().value_or(""), false);
    record("initSceneAndState:LoginScene");
    GameManager::initSceneAndState("LoginScene");
}

void GameApp::exit() {
    Notify::removeAllListener();
    // Finishing the game belongs to the platform's shell; the window's close
    // ends the run.
}

void GameApp::onEnterBackground(const std::string& /*name*/, const core::Value& /*data*/) {
    record("recordTimeWhenBackground");
    TimeManager::recordTimeWhenBackground();
}

void GameApp::onEnterForeground(const std::string& /*name*/, const core::Value& /*data*/) {
    record("recordTimeWhenForeground");
    TimeManager::recordTimeWhenForeground();
}

void GameApp::reset() {
    State& s = state();
    s.app.reset();
    s.servicesReady = false;
    s.journal.clear();
}

} // namespace app
