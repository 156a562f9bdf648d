/*
 * Keeps every setting in one record that starts as the defaults and is overwritten key by key.
 * Values from outside arrive through loadFile() or applyAssignment(), which both ask refusal()
 * before they store anything through set(). A later write to the same key wins, so assignments
 * must be applied after the file they are meant to override.
 */
#include "config/Settings.h"

#include "engine/platform/Json.h"

#include <fstream>
#include <sstream>

namespace app {

namespace {

// Makes a new record on each call. The constructor and reset() both use it, so reset() also drops
// keys that are not in this table.
core::Value defaults() {
    return core::Value::record({
        {"platform", "linux"},
        {"STORE_URL", "https://store.vantorel.example/app/vantorel"},
        {"FACEBOOK_FANS_URL", "https://social.vantorel.example/vantorel.fans"},
        {"UNITY_ADS_GAMEID", "3170425"},
        {"PIGBANK_PRODUCT", "slots.piggy.299"},
        {"PIGBANK_ANDROID_PRODUCT", "slots.piggy.android.299"},
        {"DEBUG", 2},
        {"GAME_CONFIG_URL", "https://game.vantorel.example/game"},
        {"GAME_DOWNLOAD_URL", "https://cdn.vantorel.example/slots/"},
        {"GAME_UPDATE_URL", "https://update.vantorel.example/res/"},
        {"DESIGN_WIDTH", 1136},
        {"DESIGN_HEIGHT", 640},
        {"DESIGN_POLICY", "FIXED_WIDTH"},
        {"SHOW_FPS", false},
        {"RES_ROOT", ""},
        {"bridge", "desktop"},
    });
}

// The design size is what every layout is placed in; a size far outside
// what any screen shows leaves nothing where it belongs.
constexpr double kMinDesignSize = 100;
constexpr double kMaxDesignSize = 8192;

// Why a value from outside cannot be taken; empty when it can.
std::string refusal(const std::string& key, const core::Value& value) {
    if (key == "DESIGN_WIDTH" || key == "DESIGN_HEIGHT") {
        const double v = value.asDouble();
        // The range is tested in negated form so that NaN is refused too: both comparisons are
        // false for it, and the negation makes the condition true.
        if (!value.isNumber() || !(v >= kMinDesignSize && v <= kMaxDesignSize)) {
            return key + " must be a number from 100 to 8192, not " + value.toString();
        }
    }
    return {};
}

} // namespace

Settings& Settings::instance() {
    static Settings settings;
    return settings;
}

Settings::Settings() : values_(defaults()) {}

core::Value Settings::get(std::string_view name) const { return values_.get(name); }

// Numbers and booleans are returned as text; an absent value, a list or a record gives `def`.
std::string Settings::getString(std::string_view name, std::string def) const {
    core::Value v = values_.get(name);
    if (v.isString()) {
        return v.asString();
    }
    if (v.isNumber() || v.isBool()) {
        return v.toString();
    }
    return def;
}

// Does no range check, so code that calls it directly must pass a usable design size itself.
void Settings::set(std::string name, core::Value value) { values_.set(std::move(name), std::move(value)); }

void Settings::reset() { values_ = defaults(); }

bool Settings::loadFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read settings file '" + path + "'";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    engine::JsonResult parsed = engine::Json::parse(text.str());
    if (!parsed.ok) {
        error = "settings file '" + path + "': " + parsed.error;
        return false;
    }
    if (!parsed.value.isRecord()) {
        error = "settings file '" + path + "' must hold one JSON object";
        return false;
    }
    // Checks every key before the loop below stores the first one. With a single loop, a bad
    // DESIGN_HEIGHT could leave the keys before it already changed.
    for (const auto& key : parsed.value.keys()) {
        if (std::string why = refusal(key, parsed.value.get(key)); !why.empty()) {
            error = "settings file '" + path + "': " + why;
            return false;
        }
    }
    for (const auto& key : parsed.value.keys()) set(key, parsed.value.get(key));
    return true;
}

bool Settings::applyAssignment(std::string_view assignment, std::string& error) {
    // Splits at the first '=', so the value may contain more of them: "A=b=c" gives key "A" and
    // text "b=c".
    const auto eq = assignment.find('=');
    if (eq == std::string_view::npos || eq == 0) {
        error = "a setting is KEY=VALUE, not '" + std::string(assignment) + "'";
        return false;
    }
    std::string key(assignment.substr(0, eq));
    std::string text(assignment.substr(eq + 1));
    core::Value value = text;
    engine::JsonResult parsed = engine::Json::parse(text);
    // Only numbers and booleans replace the raw text. "DEBUG=1" stores a number, while null,
    // quoted strings and objects stay as typed, quotes included. An id made of digits also becomes
    // a number, so read it with getString().
    if (parsed.ok && (parsed.value.isNumber() || parsed.value.isBool())) value = parsed.value;
    // Runs on the converted value: "DESIGN_WIDTH=800" passes, "DESIGN_WIDTH=50" is out of range
    // and "DESIGN_WIDTH=wide" is still text, so both are refused.
    if (std::string why = refusal(key, value); !why.empty()) {
        error = why;
        return false;
    }
    set(std::move(key), std::move(value));
    return true;
}

std::string Settings::platform() const { return getString("platform", "linux"); }

// Compares exact lower-case names; any other value, even an unknown one, counts as a desktop.
bool Settings::isPhonePlatform() const {
    std::string p = platform();
    return p == "ios" || p == "android";
}

} // namespace app
