/*
 * Reads the shared addresses and ids from the settings at each call and names the free-spin
 * states. Two of the lookups give a value only on a phone platform; the fan page is read on every
 * platform.
 */
#include "app/game/CommonDefine.h"

#include "config/Settings.h"

namespace app {

namespace {

std::optional<std::string> phoneSetting(const char* name) {
    const Settings& settings = Settings::instance();
    if (!settings.isPhonePlatform()) {
        return std::nullopt;
    }
    std::string value = settings.getString(name);
    // An empty setting counts as none, so a caller never receives an empty value.
    if (value.empty()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

const char* CommonDefine::freeSpinStateName(FreeSpinState state) {
    switch (state) {
    case FreeSpinState::Val_None: return "Val_None";
    case FreeSpinState::Val_Start: return "Val_Start";
    case FreeSpinState::Val_Going: return "Val_Going";
    case FreeSpinState::Val_Finish: return "Val_Finish";
    case FreeSpinState::Val_Start_Going: return "Val_Start_Going";
    }
    return "?";
}

std::optional<std::string> CommonDefine::STORE_URL() { return phoneSetting("STORE_URL"); }

std::string CommonDefine::FACEBOOK_FANS_URL() { return Settings::instance().getString("FACEBOOK_FANS_URL"); }

std::optional<std::string> CommonDefine::UNITY_ADS_GAMEID() { return phoneSetting("UNITY_ADS_GAMEID"); }

} // namespace app
