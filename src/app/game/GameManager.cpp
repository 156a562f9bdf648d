/*
 * Keeps a table of scene makers by name and turns a name into the running scene. Scenes are
 * registered first; initSceneAndState then looks one up, builds it, gives it a main layer, records
 * it in Command and passes it to the Director. The same file-local state holds the handle of the
 * ping timer, where 0 means none.
 */
#include "app/game/GameManager.h"

#include "app/base/Debug.h"
#include "app/framework/command/Command.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

#include <map>

namespace app {

namespace {

struct State {
    // The transparent comparison lets hasScene search with a string_view without building a
    // string.
    std::map<std::string, GameManager::SceneMaker, std::less<>> scenes;
    engine::TimerHandle ping = 0;
};

State& state() {
    static State s;
    return s;
}

} // namespace

// Registering a name again replaces its maker.
void GameManager::registerScene(std::string name, SceneMaker maker) { state().scenes[std::move(name)] = std::move(maker); }

bool GameManager::hasScene(std::string_view name) { return state().scenes.find(name) != state().scenes.end(); }

std::vector<std::string> GameManager::sceneNames() {
    std::vector<std::string> names;
    for (const auto& [name, _] : state().scenes) names.push_back(name);
    return names;
}

bool GameManager::initSceneAndState(const std::string& sceneName, const core::Value& args,
                                    const std::string& /*transitionType*/, double /*time*/,
                                    const core::Value& /*more*/) {
    auto it = state().scenes.find(sceneName);
    if (it == state().scenes.end()) {
        Debug::logError("GameManager.initSceneAndState: no scene app.game.scenes.%s", sceneName);
        return false;
    }
    std::shared_ptr<engine::Scene> scene;
    // A maker that throws or returns null ends the switch here, before Command or the Director has
    // been touched, so the running scene stays current.
    try {
        scene = it->second(args);
    } catch (const std::exception& e) {
        Debug::logError("GameManager.initSceneAndState: %s could not be built: %s", sceneName, std::string(e.what()));
        return false;
    }
    if (!scene) return false;
    // The layer is attached before the scene becomes current, so modules created on its entry find
    // it by its tag.
    scene->addChild(engine::Layer::create(), 0, Command::mainLayerTag);
    // Recorded before the Director gets it: the first scene enters inside
    // runWithScene, and its modules need it as the current scene.
    Command::setCurScene(scene, sceneName);
    auto& director = engine::Director::getInstance();
    if (director.getRunningScene()) {
        director.replaceScene(scene);
    } else {
        director.runWithScene(scene);
    }
    return true;
}

void GameManager::destroyModuleAllWithoutHome(const std::vector<std::string>& moduleNames) {
    Command::destroyModuleAllWithout(moduleNames);
}

void GameManager::startPing() {
    auto& scheduler = engine::Director::getInstance().getScheduler();
    State& s = state();
    // A second start keeps the running timer. The isScheduled test covers a handle the scheduler
    // no longer knows, for which a new timer is made.
    if (s.ping != 0 && scheduler.isScheduled(s.ping)) return;
    auto tick = [](double) {};
    tick(0);
    s.ping = scheduler.scheduleInterval(tick, 20.0);
}

void GameManager::finishPing() {
    State& s = state();
    if (s.ping != 0) engine::Director::getInstance().getScheduler().unschedule(s.ping);
    // Cleared so that a later startPing or finishPing does not act on a dead handle.
    s.ping = 0;
}

engine::TimerHandle GameManager::pingHandler() { return state().ping; }

void GameManager::reset() {
    finishPing();
    state().scenes.clear();
}

} // namespace app
