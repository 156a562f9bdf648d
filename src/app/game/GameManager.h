#pragma once
// GameManager: every change of scene goes through initSceneAndState.
//
// The switch builds a new scene object of the named class (the scene table,
// "app.game.scenes." + name), adds an empty main layer with tag 1000 to it,
// records it as the current scene in Command and hands it to the Director:
// as the first scene it starts at once; otherwise the Director replaces the
// running scene on its next frame (the leaving scene's exit, which closes
// its modules, before the entering scene's entry, which creates its own).
// A module created between the call and that frame finds no ui layer.
//
// The engine has no transitions, so the transition kind, time and option are
// accepted and ignored (no caller passes one).

#include "core/Value.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class GameManager {
public:
    using SceneMaker = std::function<std::shared_ptr<engine::Scene>(const core::Value& args)>;

    // The scenes register themselves at start (GameScenes); tests may add
    // their own.
    static void registerScene(std::string name, SceneMaker maker);
    static bool hasScene(std::string_view name);
    static std::vector<std::string> sceneNames();

    // False (logged, nothing changed) for a name that is no scene.
    static bool initSceneAndState(const std::string& sceneName, const core::Value& args = {},
                                  const std::string& transitionType = {}, double time = 0,
                                  const core::Value& more = {});
    // Asked by the machine packages, which come with the machine scenes.
    static bool isStartGame() { return false; }
    static std::string getVersion() { return "1.0.1"; }
    // Called by the lobby on its way back from a machine.
    static void destroyModuleAllWithoutHome(const std::vector<std::string>& moduleNames = {});

    // A timer ticking every 20 s on the global scheduler, with one tick at
    // once; a tick sends nothing.
    // Started by the lobby once it is built.
    static void startPing();
    static void finishPing();
    static engine::TimerHandle pingHandler();

    // Forgets the ping timer and every registered scene.
    static void reset();
};

} // namespace app
