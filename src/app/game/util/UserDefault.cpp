/*
 * Keeps one key-value store behind static calls. The typed setters and getters build the prefixed
 * key and reach the store through store(), which opens the default file when none is open; the
 * setters flush before they return. The buy price takes the same path under its bare key.
 */
#include "app/game/util/UserDefault.h"

#include "app/ext/string.h"
#include "engine/asset/FileUtils.h"

#include <filesystem>
#include <memory>

namespace app {

namespace {
std::unique_ptr<engine::KeyValueStore>& holder() {
    static std::unique_ptr<engine::KeyValueStore> s;
    return s;
}
} // namespace

void UserDefault::init(const std::string& path) {
    // The old store is closed before the new one opens, which matters when both name the same
    // file.
    holder().reset();
    // A first run has no writable folder yet; the settings must still reach a file.
    std::error_code ec;
    const auto folder = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent and needs no folder. With ec a failure is not thrown,
    // and the store is opened all the same.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    holder() = std::make_unique<engine::KeyValueStore>(path);
}

engine::KeyValueStore& UserDefault::store() {
    if (!holder()) {
        // The name is appended as it is, so writablePath() has to end with a separator.
        init(engine::FileUtils::instance().writablePath() + kFileName);
    }
    // The reference holds only until the next init or reset, which destroy the store.
    return *holder();
}

void UserDefault::reset() { holder().reset(); }

std::string UserDefault::getKey(std::string_view name) { return string::format("%d_%s", kKeyPrefix, name); }

void UserDefault::setBoolForKey(std::string_view name, bool value) {
    store().setBool(getKey(name), value);
    flush();
}

void UserDefault::setFloatForKey(std::string_view name, double value) {
    store().setDouble(getKey(name), value);
    flush();
}

void UserDefault::setStringForKey(std::string_view name, const std::string& value) {
    store().setString(getKey(name), value);
    flush();
}

void UserDefault::setIntegerForKey(std::string_view name, std::int64_t value) {
    store().setInt(getKey(name), value);
    flush();
}

bool UserDefault::getBoolForKey(std::string_view name, bool def) { return store().getBool(getKey(name), def); }

double UserDefault::getFloatForKey(std::string_view name, double def) { return store().getDouble(getKey(name), def); }

std::string UserDefault::getStringForKey(std::string_view name, const std::string& def) {
    return store().getString(getKey(name), def);
}

std::int64_t UserDefault::getIntegerForKey(std::string_view name, std::int64_t def) {
    return store().getInt(getKey(name), def);
}

bool UserDefault::flush() { return store().flush(); }

void UserDefault::setBuyPrice(const std::string& price) {
    store().setString(kBuyPriceKey, price);
    flush();
}

std::string UserDefault::getBuyPrice() { return store().getString(kBuyPriceKey); }

} // namespace app
