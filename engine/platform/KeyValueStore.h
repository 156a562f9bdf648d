#pragma once
// Typed settings kept between runs in one file (a JSON object; the
// application puts it in the writable folder).
//
// Values keep their kind: bool, integer, double (floats are kept as doubles)
// and text. A read of a missing key, or of a key holding another kind, gives
// the default; numbers convert between integer and double, and a bool reads
// as 0 or 1, but text is never parsed as a number.
//
// `flush` writes the whole store to "<path>.tmp", syncs it and renames it over
// the file, so a crash leaves either the old or the new file, never half of
// one. A file that cannot be read or does not parse is logged, moved aside to
// "<path>.corrupt" (so nothing is lost for good; a later one goes to
// "<path>.corrupt.2" and so on, never over an earlier copy) and the store
// starts empty.
// The destructor flushes unsaved changes.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class KeyValueStore {
public:
    explicit KeyValueStore(std::string path);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    const std::string& path() const;

    bool getBool(std::string_view key, bool def = false) const;
    std::int64_t getInt(std::string_view key, std::int64_t def = 0) const;
    float getFloat(std::string_view key, float def = 0.0f) const;
    double getDouble(std::string_view key, double def = 0.0) const;
    std::string getString(std::string_view key, std::string def = {}) const;

    void setBool(std::string key, bool value);
    void setInt(std::string key, std::int64_t value);
    void setFloat(std::string key, float value);
    void setDouble(std::string key, double value);
    void setString(std::string key, std::string value);

    bool has(std::string_view key) const;
    bool erase(std::string_view key);
    std::vector<std::string> keys() const;

    // Writes the store now when it has unsaved changes. False (and logged)
    // when the file cannot be written; the changes stay pending.
    bool flush();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
