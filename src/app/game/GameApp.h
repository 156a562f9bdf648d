#pragma once
// GameApp: the app object, created once per process and reachable as app().
//
// Creating it (create) first sets up, once per process, the framework's
// services and then the game's services, starts five of them (the server
// clock, native events, the models, the server link, the purchase flow), and
// only then runs the constructor. The constructor's base part calls onCreate
// before name, packageRoot and app() are set, so onCreate uses none of them.
// run() loads the strings, registers the module names, starts the
// rewarded-video service and opens "LoginScene".
//
// Every step of that order is written to the start-up journal under its
// service's name, so the order can be checked. Services that the game does
// not have yet are steps that only write their name.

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

    // Sets up the services (the first time in the process) and builds the
    // app object; a second call returns the one that exists.
    static std::shared_ptr<GameApp> create(const std::string& appName, const std::string& packageRoot);
    // The process-wide app object, or none before it is created.
    static std::shared_ptr<GameApp> app();

    GameApp(std::string appName, std::string packageRoot);
    ~GameApp();

    void onCreate();
    void run();
    // Removes every bus listener and finishes the game (nothing calls it).
    void exit();
    void onEnterBackground(const std::string& name, const core::Value& data);
    void onEnterForeground(const std::string& name, const core::Value& data);

    std::string name;
    std::string packageRoot;
    // The top bar's gold label, the target of every coin flight.
    std::weak_ptr<engine::Node> goldLabel;

    // The two halves of the service set-up, in their order (create runs
    // both once); exposed for the start-up tests.
    static void setupFrameworkServices();
    static void setupGameServices();

    // The start-up journal: the steps taken since the last clearJournal.
    static const std::vector<std::string>& journal();
    static void record(std::string step);
    static void clearJournal();

    // Drops the app object and allows the services to be set up again
    // (tests, restarts).
    static void reset();
};

} // namespace app
