#pragma once
// Saved settings: typed values kept between runs in the engine's key-value
// store. Every setting named k is stored under the key "123_k" (the format
// "%d_%s" with 123); the one plain key is "buyprice", which the purchase
// flow writes for the native store code without the prefix.
//
// Every write reaches the file at once (the store replaces its file
// atomically), so a crash never loses a package's install state or leaves
// it half written.
//
// The store lives in the writable folder as "UserDefault.json" unless init
// names another file; it is opened on first use.

#include "engine/platform/KeyValueStore.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace app {

class UserDefault {
public:
    static constexpr int kKeyPrefix = 123;
    static constexpr const char* kBuyPriceKey = "buyprice";
    static constexpr const char* kFileName = "UserDefault.json";

    // Opens the store at `path` (the previous one is flushed and closed).
    static void init(const std::string& path);

    static void setBoolForKey(std::string_view name, bool value);
    static void setFloatForKey(std::string_view name, double value);
    static void setStringForKey(std::string_view name, const std::string& value);
    static void setIntegerForKey(std::string_view name, std::int64_t value);

    static bool getBoolForKey(std::string_view name, bool def = false);
    static double getFloatForKey(std::string_view name, double def = 0.0);
    static std::string getStringForKey(std::string_view name, const std::string& def = {});
    static std::int64_t getIntegerForKey(std::string_view name, std::int64_t def = 0);

    // Writes the store out now; false when the file cannot be written.
    static bool flush();
    // "123_" + name.
    static std::string getKey(std::string_view name);

    // The price of the product being bought, under the plain key.
    static void setBuyPrice(const std::string& price);
    static std::string getBuyPrice();

    // The store itself.
    static engine::KeyValueStore& store();
    // Closes the store (flushing it); the next use opens the default file again.
    static void reset();
};

} // namespace app
