#pragma once
// The services the server link calls but does not own: the waiting lock, the
// tips, the server clock, the scene switch, the bad-network dialog, the
// native log-out, the saved settings and the game's settings. The defaults
// reach the game's services; tests plug in recorders (install). A hook that
// is not plugged in is skipped.
//
// Every call through a hook is guarded: a service that throws is logged and
// the reply or failure handling goes on, so the waiting lock is never left
// up because something after it failed.
#include "core/Value.h"

#include <functional>
#include <string>
#include <string_view>

namespace app {

struct NetworkHooks {
    // The waiting lock "WaitingControl": open unless open; close when open.
    std::function<void()> openWaitingLock;
    std::function<void()> closeWaitingLock;
    // A short tip on the top layer (showTips of Command).
    std::function<void(const std::string& text)> showTips;
    // The server clock (syncServerTime of TimeManager).
    std::function<void(double serverTime)> syncServerTime;
    // The scene switch (initSceneAndState of GameManager).
    std::function<void(const std::string& sceneName, const core::Value& args)> initSceneAndState;
    // Opens the module "BadNetworkControl" (one per name).
    std::function<void()> openBadNetwork;
    // The native platform's log-out (logout of PlatformService).
    std::function<void()> platformLogout;
    // A saved text setting (setStringForKey of UserDefault).
    std::function<void(const std::string& key, const std::string& value)> setStringForKey;
    // A setting of the game by name, absent when it has none.
    std::function<core::Value(std::string_view name)> setting;

    // The hooks in use.
    static NetworkHooks& current();
    // Replaces every hook at once.
    static void install(NetworkHooks hooks);
    // The game's own services: WaitingControl, Command's tips, TimeManager,
    // GameManager's scene switch, the "BadNetworkControl" module, the
    // platform bridge's log-out, UserDefault and the settings.
    static NetworkHooks defaults();
};

// Guarded calls: nothing when the hook is not set, a log line when it throws.
namespace nethooks {
void openWaitingLock();
void closeWaitingLock();
void showTips(const std::string& text);
void syncServerTime(double serverTime);
void initSceneAndState(const std::string& sceneName, const core::Value& args = {});
void openBadNetwork();
void platformLogout();
void setStringForKey(const std::string& key, const std::string& value);
core::Value setting(std::string_view name);
} // namespace nethooks

} // namespace app
