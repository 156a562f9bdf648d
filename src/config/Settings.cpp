#include "config/Settings.h"

namespace app {

namespace {

core::Value defaults() {
    return core::Value::record({
        {"platform", "linux"},
        {"STORE_URL", "https://store.vantorel.example/app/vantorel"},
        {"FACEBOOK_FANS_URL", "https://social.vantorel.example/vantorel.fans"},
        {"UNITY_ADS_GAMEID", "3170425"},
    });
}

} // namespace

Settings& Settings::instance() {
    static Settings settings;
    return settings;
}

Settings::Settings() : values_(defaults()) {}

core::Value Settings::get(std::string_view name) const { return values_.get(name); }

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

void Settings::set(std::string name, core::Value value) { values_.set(std::move(name), std::move(value)); }

void Settings::reset() { values_ = defaults(); }

std::string Settings::platform() const { return getString("platform", "linux"); }

bool Settings::isPhonePlatform() const {
    std::string p = platform();
    return p == "ios" || p == "android";
}

} // namespace app
