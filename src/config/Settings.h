#pragma once
// The game's settings: values chosen when the app is built, each with its
// default here. A settings file or a test overrides single values through
// set(); reset() brings every value back to its default.
//
// Names in use:
//   platform           "windows", "mac", "linux" (desktops), "ios", "android"
//   STORE_URL          the app's store page (read on the phones only)
//   FACEBOOK_FANS_URL  the game's social fan page
//   UNITY_ADS_GAMEID   the rewarded-video service's game id, a text (phones only)

#include "core/Value.h"

#include <string>
#include <string_view>

namespace app {

class Settings {
public:
    // The process-wide settings.
    static Settings& instance();

    // The value of a setting, absent when it has none.
    core::Value get(std::string_view name) const;
    std::string getString(std::string_view name, std::string def = {}) const;
    // Overrides one setting; an absent value removes it.
    void set(std::string name, core::Value value);
    // Every setting back to its default.
    void reset();

    std::string platform() const;
    bool isPhonePlatform() const;
    bool isDesktopPlatform() const { return !isPhonePlatform(); }

private:
    Settings();

    core::Value values_;
};

} // namespace app
