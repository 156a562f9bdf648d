#include "app/data/ClientProperties.h"

#include "app/data/ConfigTableReader.h"
#include "app/base/Debug.h"

#include <string>

namespace app {

core::Value ClientProperties::getPropParsedTableValue(std::string_view filename, const core::Value& tableID) {
    auto table = getProp(filename);
    if (!table) {
        return {};
    }
    return table->row(core::Value(engine::CsvTable::idText(tableID)));
}

core::Value ClientProperties::getAllIds(std::string_view filename) {
    auto table = getProp(filename);
    if (!table) {
        return {};
    }
    return table->ids();
}

void ClientProperties::clearAll() { ConfigTableReader::getInstance().clear(); }

bool ClientProperties::loadPropFile(std::string_view filename) {
    if (ConfigTableReader::getInstance().loadCSVFile(filename)) {
        return true;
    }
    Debug::error("load prop file failure, the file name is: " + std::string(filename));
    return false;
}

std::shared_ptr<const engine::CsvTable> ClientProperties::getProp(std::string_view filename) {
    return ConfigTableReader::getInstance().getCSVFileByName(filename);
}

core::Value ClientProperties::getPropValue(std::string_view filename, const core::Value& tableID, std::string_view key) {
    return getPropParsedTableValue(filename, tableID).get(key);
}

} // namespace app
