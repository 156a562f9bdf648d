/*
 * Parses a folder's .csv files into tables kept by name and answers lookups by table name and row
 * id. load() and add() fill the same map, so a later table replaces an earlier one of the same
 * name. row() and rows() go through table(), whose null pointer for an unknown name they turn into
 * an absent value or an empty list.
 */
#include "tools/fake_server/GameTables.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fakeserver {

bool GameTables::load(const std::string& dir, std::string& error) {
    std::error_code ec;
    std::filesystem::directory_iterator it(dir, ec);
    if (ec) {
        error = dir + ": cannot read the folder (" + ec.message() + ")";
        return false;
    }
    for (const auto& entry : it) {
        const auto& path = entry.path();
        if (path.extension() != ".csv" || !entry.is_regular_file(ec)) {
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            error = path.string() + ": cannot open";
            return false;
        }
        std::ostringstream text;
        text << in.rdbuf();
        engine::CsvTable table;
        auto result = table.parse(text.str(), path.string());
        if (!result.ok) {
            // Tables stored before this one stay in the map, and the folder is walked in no fixed
            // order, so after a failure the set of loaded tables varies.
            error = result.error;
            return false;
        }
        tables_[path.stem().string()] = std::move(table);
    }
    return true;
}

bool GameTables::add(const std::string& name, std::string_view text, std::string& error) {
    engine::CsvTable table;
    auto result = table.parse(text, name + ".csv");
    if (!result.ok) {
        error = result.error;
        return false;
    }
    tables_[name] = std::move(table);
    return true;
}

const engine::CsvTable* GameTables::table(std::string_view name) const {
    auto it = tables_.find(name);
    return it == tables_.end() ? nullptr : &it->second;
}

core::Value GameTables::row(std::string_view name, const core::Value& id) const {
    const engine::CsvTable* t = table(name);
    return t ? t->row(id) : core::Value();
}

core::Value GameTables::rows(std::string_view name) const {
    const engine::CsvTable* t = table(name);
    return t ? t->allRows() : core::Value::list();
}

}  // namespace fakeserver
