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
//   PIGBANK_PRODUCT, PIGBANK_ANDROID_PRODUCT  the store products that break
//                      the piggy bank (Android's, every other platform's)
//   DEBUG              debug level: 0 none, 1 less, 2 verbose; its presence
//                      alone turns on the server error tip
//   GAME_CONFIG_URL    the game server's address (base of every request)
//   GAME_DOWNLOAD_URL  where machine packages are downloaded from (ends in '/')
//   GAME_UPDATE_URL    base address of the start-up resource update (phones)
//   DESIGN_WIDTH, DESIGN_HEIGHT, DESIGN_POLICY  1136 x 640, "FIXED_WIDTH"
//                      (a file or an assignment may give each size as a
//                      number from 100 to 8192)
//   SHOW_FPS           frame-rate display, off
//   RES_ROOT           the folder holding src/ and res/ ("" = the built one)
//   bridge             "desktop" or "fake" platform services
//
// Local work (the desktop executable's flags) layers a JSON settings file
// and single KEY=VALUE assignments over the defaults.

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

    // Every value of a JSON object file over the current ones. False (and
    // nothing changed) when the file cannot be read, is not an object or
    // holds a value out of its range; `error` then says why.
    bool loadFile(const std::string& path, std::string& error);
    // One "KEY=VALUE" assignment. VALUE reads as a JSON number, true or
    // false when it is one, else as the text itself. False for a line
    // without "=", with an empty key or with a value out of its range.
    bool applyAssignment(std::string_view assignment, std::string& error);

    std::string platform() const;
    bool isPhonePlatform() const;
    bool isDesktopPlatform() const { return !isPhonePlatform(); }

private:
    Settings();

    core::Value values_;
};

} // namespace app
