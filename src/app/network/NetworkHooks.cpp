/*
 * Keeps one set of replaceable service functions for the whole program and calls each through a
 * wrapper that stops exceptions. The set is built by defaults() the first time it is needed and
 * swapped whole by install(). The nethooks functions look it up afresh on each call, so a newly
 * installed set takes effect from the next call on. All but setting() go through guarded();
 * setting() has its own copy of the same steps because it must return a value.
 */
#include "app/network/NetworkHooks.h"

#include "app/base/Debug.h"
#include "app/framework/command/Command.h"
#include "app/game/GameManager.h"
#include "app/game/ui/waiting/control/WaitingControl.h"
#include "app/game/util/TimeManager.h"
#include "app/game/util/UserDefault.h"
#include "config/Settings.h"
#include "qz/PlatformService.h"

#include <exception>
#include <utility>

namespace app {

namespace {

NetworkHooks& storage() {
    static NetworkHooks hooks = NetworkHooks::defaults();
    return hooks;
}

// Takes the name `what` only for the log line. The empty check comes first because calling an
// empty std::function throws, which would log a hook left out on purpose as a failure.
template <typename Fn, typename... Args>
void guarded(const char* what, const Fn& fn, Args&&... args) {
    if (!fn) {
        return;
    }
    try {
        fn(std::forward<Args>(args)...);
    } catch (const std::exception& e) {
        // The second handler is for thrown values that do not derive from std::exception and so
        // carry no text to log.
        Debug::logError("NetworkDelegate: %s failed: %s", what, e.what());
    } catch (...) {
        Debug::logError("NetworkDelegate: %s failed", what);
    }
}

} // namespace

NetworkHooks& NetworkHooks::current() { return storage(); }

// Fields left empty in `hooks` stay empty; nothing is filled in from defaults(). To change a
// single hook, start from a copy of current() or assign through the reference it returns.
void NetworkHooks::install(NetworkHooks hooks) { storage() = std::move(hooks); }

NetworkHooks NetworkHooks::defaults() {
    NetworkHooks hooks;
    // One module, not a count: opening an open lock does nothing (one
    // instance per name), and any close closes it.
    hooks.openWaitingLock = [] {
        if (!Command::getModule(WaitingControl::kModuleName)) {
            Command::createModule(WaitingControl::kModuleName);
        }
    };
    // Lets the control take itself down when the module under this name is a WaitingControl. If
    // the typed lookup finds nothing but the name is in use, the module is destroyed by name, so
    // the name is free for the next lock. With no module open, nothing happens.
    hooks.closeWaitingLock = [] {
        if (auto lock = Command::getModuleAs<WaitingControl>(WaitingControl::kModuleName)) {
            lock->unlock();
        } else if (Command::getModule(WaitingControl::kModuleName)) {
            Command::destroyModule(WaitingControl::kModuleName);
        }
    };
    hooks.showTips = [](const std::string& text) { Command::showTips(text); };
    hooks.openBadNetwork = [] { Command::createModule("BadNetworkControl"); };
    hooks.initSceneAndState = [](const std::string& sceneName, const core::Value& args) {
        GameManager::initSceneAndState(sceneName, args);
    };
    hooks.platformLogout = [] { qz::PlatformService::getInstance().logout(); };
    // Reads the settings at the time of the call, so an override made after start-up is seen.
    hooks.setting = [](std::string_view name) { return Settings::instance().get(name); };
    hooks.syncServerTime = [](double serverTime) { TimeManager::syncServerTime(serverTime); };
    hooks.setStringForKey = [](const std::string& key, const std::string& value) {
        UserDefault::setStringForKey(key, value);
    };
    return hooks;
}

namespace nethooks {

void openWaitingLock() { guarded("lock", storage().openWaitingLock); }
void closeWaitingLock() { guarded("unlock", storage().closeWaitingLock); }
void showTips(const std::string& text) { guarded("showTips", storage().showTips, text); }
void syncServerTime(double serverTime) { guarded("syncServerTime", storage().syncServerTime, serverTime); }
void initSceneAndState(const std::string& sceneName, const core::Value& args) {
    guarded("initSceneAndState", storage().initSceneAndState, sceneName, args);
}
void openBadNetwork() { guarded("BadNetworkControl", storage().openBadNetwork); }
void platformLogout() { guarded("logout", storage().platformLogout); }
void setStringForKey(const std::string& key, const std::string& value) {
    guarded("setStringForKey", storage().setStringForKey, key, value);
}

// A hook that is not set, a hook that throws and a setting that does not exist can all give an
// empty value, so callers cannot tell them apart except by the log.
core::Value setting(std::string_view name) {
    const auto& fn = storage().setting;
    if (!fn) {
        return {};
    }
    try {
        return fn(name);
    } catch (...) {
        Debug::logError("NetworkDelegate: the setting %s cannot be read", std::string(name));
        return {};
    }
}

} // namespace nethooks

} // namespace app
