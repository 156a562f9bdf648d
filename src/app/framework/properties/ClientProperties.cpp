/*
 * Looks values up in the property tables of the shared CsvReader: the file name finds a table, the
 * id a row and the key a value in it. A file without a table gives an empty value instead of an
 * error.
 */
#include "app/framework/properties/ClientProperties.h"

#include "app/base/Debug.h"
#include "qz/CsvReader.h"

#include <string>

namespace app {

core::Value ClientProperties::getPropParsedTableValue(std::string_view filename, const core::Value& tableID) {
    auto table = getProp(filename);
    if (!table) {
        return {};
    }
    // The id is first turned into its text form, so the row is looked up by text whatever type the
    // caller passed.
    return table->getRowData(core::Value(engine::CsvTable::idText(tableID)));
}

core::Value ClientProperties::getAllIds(std::string_view filename) {
    auto table = getProp(filename);
    if (!table) {
        return {};
    }
    return table->getAllId();
}

// The reader is a single shared instance, so this reaches its other users too.
void ClientProperties::clearAll() { qz::CsvReader::getInstance().clear(); }

bool ClientProperties::loadPropFile(std::string_view filename) {
    if (qz::CsvReader::getInstance().loadCSVFile(filename)) {
        return true;
    }
    Debug::error("load prop file failure, the file name is: " + std::string(filename));
    return false;
}

std::shared_ptr<const qz::CsvFile> ClientProperties::getProp(std::string_view filename) {
    return qz::CsvReader::getInstance().getCSVFileByName(filename);
}

core::Value ClientProperties::getPropValue(std::string_view filename, const core::Value& tableID, std::string_view key) {
    return getPropParsedTableValue(filename, tableID).get(key);
}

} // namespace app
