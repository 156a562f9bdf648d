/*
 * Reads a table's text through FileUtils, parses it and shares the result as an immutable CsvFile.
 * Both loaders go through read, which turns a missing file or a parse error into a log line and a
 * null pointer. They differ in what they do with that null: a lookup stores it, an explicit load
 * drops the entry.
 */
#include "qz/CsvReader.h"

#include "core/Log.h"
#include "engine/asset/FileUtils.h"

namespace qz {

namespace {
std::unique_ptr<CsvReader>& slot() {
    static std::unique_ptr<CsvReader> instance;
    return instance;
}
}  // namespace

CsvReader& CsvReader::getInstance() {
    auto& p = slot();
    if (!p) p.reset(new CsvReader());
    return *p;
}

// References from getInstance end here; tables already handed out live on through their shared
// pointers.
void CsvReader::reset() { slot().reset(new CsvReader()); }

std::shared_ptr<const CsvFile> CsvReader::read(const std::string& name) {
    auto text = engine::FileUtils::instance().getContents(name);
    if (!text) {
        core::Log::error("CsvReader: cannot read " + name);
        return nullptr;
    }
    engine::CsvTable table;
    auto result = table.parse(*text, name);
    if (!result.ok) {
        core::Log::error("CsvReader: malformed table " + result.error);
        return nullptr;
    }
    return std::make_shared<const CsvFile>(name, std::move(table));
}

std::shared_ptr<const CsvFile> CsvReader::getCSVFileByName(std::string_view name) {
    if (auto it = files_.find(name); it != files_.end()) return it->second;
    std::string key(name);
    auto file = read(key);
    files_[key] = file;
    return file;
}

bool CsvReader::loadCSVFile(std::string_view name) {
    std::string key(name);
    auto file = read(key);
    if (!file) {
        // Erasing instead of storing null lets the next lookup try the file again.
        files_.erase(key);
        return false;
    }
    files_[key] = std::move(file);
    return true;
}

}  // namespace qz
