/*
 * Finds texts by key in string tables chosen by language. Tables registered under a full resource
 * name are copied into a loaded set under their short name; query reads that set and loads a named
 * table on first use. The methods share one static state without a lock, so calls must not overlap
 * between threads.
 */
#include "app/base/Localize.h"

#include "app/base/Debug.h"

#include <map>

namespace app {

namespace {

struct State {
    core::Value strings = core::Value::record();
    std::string language = "en";
    std::map<std::string, core::Value, std::less<>> tables;
};

std::map<std::string, core::Value, std::less<>> builtInTables() {
    // Only the Chinese default table exists, and it is empty.
    return {{"app.base.lang.cn.default", core::Value::record()}};
}

State& state() {
    static State s{core::Value::record(), "en", builtInTables()};
    return s;
}

} // namespace

void Localize::loadStrings(std::string_view name) {
    State& s = state();
    // Language "en" and name "default" give "app.base.lang.en.default", which the built-in tables
    // lack.
    std::string resource = string::format("app.base.lang.%s.%s", s.language, name);
    auto it = s.tables.find(resource);
    core::Value table;
    if (it != s.tables.end() && it->second.isRecord()) {
        // Our own copy: the registered table stays as it was registered.
        table = it->second.clone();
    } else {
        Debug::log("Localize: no string table %s; using an empty one", resource);
        // The empty record is stored as well, so later queries do not repeat the failed load.
        table = core::Value::record();
    }
    s.strings.set(std::string(name), table);
}

std::string Localize::query(std::string_view key, std::string_view tableName, std::string_view def) {
    State& s = state();
    auto textOf = [&](const core::Value& table) -> core::Value { return table.get(key); };
    core::Value found;
    // Without a table name only tables already loaded are searched, and the first holding the key
    // wins.
    if (tableName.empty()) {
        for (const auto& [name, table] : s.strings.entries()) {
            found = textOf(table);
            if (!found.isAbsent()) {
                break;
            }
        }
    } else {
        if (!s.strings.has(tableName)) {
            loadStrings(tableName);
        }
        found = textOf(s.strings.get(tableName));
    }
    if (found.isAbsent()) {
        return std::string(def);
    }
    return found.toString();
}

const core::Value& Localize::strings() {
    return state().strings;
}

// Tables already loaded keep their texts until loadStrings runs for them again.
void Localize::setDeviceLanguage(std::string code) {
    state().language = std::move(code);
}

const std::string& Localize::deviceLanguage() {
    return state().language;
}

void Localize::registerTable(std::string resourceName, core::Value table) {
    state().tables[std::move(resourceName)] = std::move(table);
}

// Registered tables are dropped too and must be registered again.
void Localize::reset() {
    State& s = state();
    s.strings = core::Value::record();
    s.language = "en";
    s.tables = builtInTables();
}

} // namespace app
