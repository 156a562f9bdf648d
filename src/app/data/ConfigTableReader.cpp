#include "app/data/ConfigTableReader.h"

#include "app/base/Debug.h"
#include "engine/asset/FileUtils.h"

namespace app {

ConfigTableReader& ConfigTableReader::getInstance() {
    static ConfigTableReader reader;
    return reader;
}

std::shared_ptr<const engine::CsvTable> ConfigTableReader::getCSVFileByName(std::string_view path) {
    auto it = tables_.find(path);
    if (it != tables_.end()) {
        return it->second;
    }
    return load(path);
}

bool ConfigTableReader::loadCSVFile(std::string_view path) { return load(path) != nullptr; }

void ConfigTableReader::clear() { tables_.clear(); }

std::shared_ptr<const engine::CsvTable> ConfigTableReader::load(std::string_view path) {
    std::optional<std::string> text = engine::FileUtils::instance().getContents(path);
    if (!text) {
        return nullptr;
    }
    auto table = std::make_shared<engine::CsvTable>();
    engine::CsvTable::ParseResult result = table->parse(*text, path);
    if (!result.ok) {
        Debug::error("ConfigTableReader: " + result.error);
        return nullptr;
    }
    std::shared_ptr<const engine::CsvTable> kept = table;
    tables_.insert_or_assign(std::string(path), kept);
    return kept;
}

} // namespace app
