#pragma once
// Localised string tables. Player-facing texts are English literals in the
// screens; the tables exist for the device languages that need them and are
// loaded once at start. A language without a table gets an empty one, so
// every query falls back to its default and the start goes on.
//
// Tables are compiled in and found by the resource name
// "app.base.lang.<language>.<table>"; nothing is read from disk.

#include "core/Value.h"

#include <string>
#include <string_view>

namespace app {

class Localize {
public:
    // Loads the table `name` for the device's language into strings() under
    // `name`, replacing what was there; an empty table when none exists.
    static void loadStrings(std::string_view name);

    // The text of `key`: from the table `tableName` (loaded first when it is
    // not yet), or, without a table name, from the first loaded table that
    // has the key; `def` when no text is found.
    static std::string query(std::string_view key, std::string_view tableName = {},
                             std::string_view def = {});

    // Table name -> {key -> text}.
    static const core::Value& strings();

    // The device's language code as the platform reports it ("cn" for
    // Chinese). Set at start; "en" until then.
    static void setDeviceLanguage(std::string code);
    static const std::string& deviceLanguage();

    // Makes a table available under its resource name (built-in tables are
    // there from the start).
    static void registerTable(std::string resourceName, core::Value table);

    // Forgets loaded tables, added tables and the language (tests, restarts).
    static void reset();
};

} // namespace app
