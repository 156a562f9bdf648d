#pragma once
// Reads the configuration tables: "config/<name>.csv" files found through the
// search paths, parsed once and kept. It offers what the table layer above
// needs of a CSV reader (one instance, a table by path loaded on first
// request, a reload, a clear), so that layer can move onto the native
// bridge's reader without changing its callers.

#include "engine/platform/CsvTable.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace app {

class ConfigTableReader {
public:
    static ConfigTableReader& getInstance();

    // The table of a file path ("config/dict_bet.csv"), loaded on the first
    // request; null when the file is missing or is not a valid table (the
    // reason is logged). A missing file is asked for again next time, so a
    // table that arrives with an update is found.
    std::shared_ptr<const engine::CsvTable> getCSVFileByName(std::string_view path);
    // Loads (or reloads) a file; false when it cannot be had.
    bool loadCSVFile(std::string_view path);
    // Forgets every loaded table.
    void clear();

private:
    ConfigTableReader() = default;
    std::shared_ptr<const engine::CsvTable> load(std::string_view path);

    std::map<std::string, std::shared_ptr<const engine::CsvTable>, std::less<>> tables_;
};

} // namespace app
