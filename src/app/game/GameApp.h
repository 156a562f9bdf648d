#pragma once
// GameApp: the app object, created once per process and reachable as app().
//
// Creating it (create) first starts, once per process, the framework's
// services and then the game's services in their order (the server clock,
// native events onto the bus, the models, the server link, the purchase
// flow), and only then runs the constructor. The constructor's base part
// calls onCreate before name, packageRoot and app() are set, so onCreate
// uses none of them. run() loads the strings, registers every module and
// scene, starts the rewarded-video service and opens "LoginScene".
//
// reset() stops the services in the reverse order of their start and drops
// the app object, so a later create starts from nothing (tests, restarts).
//
// The framework's other services (modules, panels, the bus, sound by id,
// the layout loader, saved settings, delays) need no start: they are ready
// on first use.

#include "app/framework/util/Subscription.h"
#include "core/Value.h"
#include "engine/scene/Node.h"

#include <memory>
#include <string>
#include <vector>

namespace app {

class GameApp {
public:
    static constexpr const char* APP_ENTER_FOREGROUND_EVENT = "APP_ENTER_FOREGROUND_EVENT";
    static constexpr const char* APP_ENTER_BACKGROUND_EVENT = "APP_ENTER_BACKGROUND_EVENT";

    // Starts the services (the first time in the process) and builds the
    // app object; a second call returns the one that exists.
    static std::shared_ptr<GameApp> create(const std::string& appName, const std::string& packageRoot);
    // The process-wide app object, or none before it is created.
    static std::shared_ptr<GameApp> app();

    GameApp(std::string appName, std::string packageRoot);
    ~GameApp();

    void onCreate();
    void run();
    // Removes every bus listener and finishes the game (nothing calls it:
    // finishing belongs to the phone's shell, the window's close ends a
    // desktop run).
    void exit();
    void onEnterBackground(const std::string& name, const core::Value& data);
    void onEnterForeground(const std::string& name, const core::Value& data);

    std::string name;
    std::string packageRoot;
    // The app's gold label, the target of every coin flight, is kept by
    // GoldLabel (app/game/util), where the screens below the app reach it.

    // The services started, in their order (each is stopped by reset, in
    // reverse).
    static std::vector<std::string> startedServices();

    // Stops every started service in reverse order and drops the app object.
    static void reset();

private:
    static void startFrameworkServices();
    static void startGameServices();

    Subscriptions slots_;
};

} // namespace app
