/*
 * Keeps settings in memory as one record and mirrors that record to a JSON file. The constructor
 * loads the file once; from then on getters read only the record, while setters and a successful
 * erase change it and mark it dirty. Flush, called by the owner or by the destructor, writes the
 * whole record and clears the mark. Nothing here locks, so calls from several threads must be
 * ordered by the caller.
 */
#include "engine/platform/KeyValueStore.h"

#include "core/Log.h"
#include "core/Value.h"
#include "engine/platform/FileOps.h"
#include "engine/platform/Json.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

struct KeyValueStore::Impl {
    std::string path;
    // Starts as an empty record, so lookups and sets work even when load returns early.
    core::Value values = core::Value::record();
    bool dirty = false;

    // Fills the record directly instead of through put, so dirty stays false: a run that only
    // reads settings never rewrites the file.
    void load() {
        std::error_code ec;
        if (!fs::exists(path, ec)) {
            return;  // first run
        }
        // A directory at this path also exists, so only a regular file is opened.
        auto text = fs::is_regular_file(path, ec) ? fileops::readFile(path) : std::nullopt;
        if (!text) {
            core::Log::warning("KeyValueStore: cannot read " + path + "; starting empty");
            return;
        }
        auto parsed = Json::parse(*text);
        // Valid JSON that is not an object, such as [1,2], is refused too, since it has no keys to
        // look settings up by.
        if (!parsed.ok || !parsed.value.isRecord()) {
            fs::path aside = freeAsideName();
            fs::rename(path, aside, ec);
            core::Log::warning("KeyValueStore: " + path + " is not a settings file (" +
                               (parsed.ok ? std::string("not an object") : parsed.error) + "); moved to " +
                               aside.string() + ", starting empty");
            return;
        }
        // Only the kinds the setters can store are taken. A list or nested record is left out of
        // the record, so the next flush writes the file without it.
        for (const auto& [key, v] : parsed.value.entries()) {
            if (v.isBool() || v.isNumber() || v.isString()) {
                values.set(key, v);
            } else {
                core::Log::warning("KeyValueStore: " + path + ": key " + key + " holds no setting; ignored");
            }
        }
    }

    // "<path>.corrupt", or the first of "<path>.corrupt.2", ".3"... not taken,
    // so an earlier copy is never overwritten. Past kMaxAside copies the
    // last name is reused: the first ones, the likeliest to matter, stay.
    fs::path freeAsideName() const {
        static constexpr int kMaxAside = 20;
        std::error_code ec;
        fs::path aside = path + ".corrupt";
        // With ".corrupt" and ".corrupt.2" taken, the name moves on to ".corrupt.3", which is free
        // and ends the loop. symlink_status does not follow links, so a dangling link counts as
        // taken too.
        for (int n = 2; n <= kMaxAside && fs::exists(fs::symlink_status(aside, ec)); ++n) {
            aside = path + ".corrupt." + std::to_string(n);
        }
        return aside;
    }

    // Every setter ends here, which keeps the dirty mark in step with the record. Setting an equal
    // value marks it as well.
    void put(std::string key, core::Value v) {
        values.set(std::move(key), std::move(v));
        dirty = true;
    }

    const core::Value* find(std::string_view key) const { return values.entries().find(key); }
};

KeyValueStore::KeyValueStore(std::string path) : impl_(std::make_unique<Impl>()) {
    // The path must be set first, as load reads it.
    impl_->path = std::move(path);
    impl_->load();
}

KeyValueStore::~KeyValueStore() {
    if (impl_->dirty) {
        flush();
    }
}

const std::string& KeyValueStore::path() const { return impl_->path; }

bool KeyValueStore::getBool(std::string_view key, bool def) const {
    const core::Value* v = impl_->find(key);
    if (!v) {
        return def;
    }
    if (v->isBool()) {
        return v->asBool();
    }
    if (v->isNumber()) {
        return v->asDouble() != 0.0;
    }
    return def;
}

std::int64_t KeyValueStore::getInt(std::string_view key, std::int64_t def) const {
    const core::Value* v = impl_->find(key);
    if (!v) {
        return def;
    }
    if (v->isBool()) {
        return v->asBool() ? 1 : 0;
    }
    // Infinity and NaN have no integer form. Json writes them as null, which reads back as no key,
    // so the default is also what a later run gets.
    if (v->isDouble() && !std::isfinite(v->asDouble())) {
        return def;
    }
    return v->isNumber() ? v->asInt(def) : def;
}

float KeyValueStore::getFloat(std::string_view key, float def) const {
    return static_cast<float>(getDouble(key, static_cast<double>(def)));
}

double KeyValueStore::getDouble(std::string_view key, double def) const {
    const core::Value* v = impl_->find(key);
    if (!v) {
        return def;
    }
    if (v->isBool()) {
        return v->asBool() ? 1.0 : 0.0;
    }
    return v->isNumber() ? v->asDouble(def) : def;
}

std::string KeyValueStore::getString(std::string_view key, std::string def) const {
    const core::Value* v = impl_->find(key);
    if (!v || !v->isString()) {
        return def;
    }
    return v->asString();
}

void KeyValueStore::setBool(std::string key, bool value) { impl_->put(std::move(key), core::Value(value)); }
void KeyValueStore::setInt(std::string key, std::int64_t value) { impl_->put(std::move(key), core::Value(value)); }
void KeyValueStore::setFloat(std::string key, float value) {
    // Stored as its shortest decimal form so 0.1f reads back as 0.1.
    double d = value;
    // Plain widening of 0.1f gives 0.10000000149011612. Formatting the float itself gives "0.1",
    // which is then parsed as the double 0.1. Non-finite values skip this and keep the widened
    // value.
    if (std::isfinite(value)) {
        char buf[64];
        auto res = std::to_chars(buf, buf + sizeof buf, value);
        std::from_chars(buf, res.ptr, d);
    }
    impl_->put(std::move(key), core::Value(d));
}
void KeyValueStore::setDouble(std::string key, double value) { impl_->put(std::move(key), core::Value(value)); }
void KeyValueStore::setString(std::string key, std::string value) {
    impl_->put(std::move(key), core::Value(std::move(value)));
}

bool KeyValueStore::has(std::string_view key) const { return impl_->find(key) != nullptr; }

bool KeyValueStore::erase(std::string_view key) {
    bool erased = impl_->values.erase(key);
    // Erasing a missing key must not clear a mark left by an earlier change.
    impl_->dirty = impl_->dirty || erased;
    return erased;
}

std::vector<std::string> KeyValueStore::keys() const { return impl_->values.keys(); }

bool KeyValueStore::flush() {
    if (!impl_->dirty) {
        return true;
    }
    std::string error;
    if (!fileops::writeFileAtomic(impl_->path, Json::stringify(impl_->values, 1), &error)) {
        core::Log::error("KeyValueStore: cannot save: " + error);
        return false;
    }
    // Cleared only after the write succeeded, so a failed save is tried again by the next flush or
    // the destructor.
    impl_->dirty = false;
    return true;
}

}  // namespace engine
