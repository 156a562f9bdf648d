#pragma once
// The configuration tables of one folder, loaded once for the fake server.

#include "core/Value.h"
#include "engine/platform/CsvTable.h"

#include <map>
#include <string>
#include <string_view>

namespace fakeserver {

class GameTables {
public:
    // Loads every "*.csv" of `dir`, each under its file name without the
    // extension. Returns false with `error` naming the file and line of the
    // first table that does not parse, or when the folder cannot be read.
    bool load(const std::string& dir, std::string& error);
    // Adds one table from text (tests build small worlds this way).
    bool add(const std::string& name, std::string_view text, std::string& error);

    const engine::CsvTable* table(std::string_view name) const;
    // A new record of the row, or absent when the table or the row is missing.
    core::Value row(std::string_view table, const core::Value& id) const;
    // Every row of a table in file order; an empty list for a missing table.
    core::Value rows(std::string_view table) const;

private:
    std::map<std::string, engine::CsvTable, std::less<>> tables_;
};

}  // namespace fakeserver
