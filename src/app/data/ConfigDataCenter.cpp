#include "app/data/ConfigDataCenter.h"

#include "app/framework/properties/ClientProperties.h"
#include "app/base/Debug.h"

namespace app {

std::string ConfigDataCenter::tablePath(std::string_view configname) {
    bool plain = !configname.empty();
    for (char c : configname) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        plain = plain && ok;
    }
    if (!plain) {
        Debug::error("ConfigDataCenter: refused table name \"" + std::string(configname) + "\"");
        return {};
    }
    return "config/" + std::string(configname) + ".csv";
}

core::Value ConfigDataCenter::getData(std::string_view configname, const core::Value& id) {
    std::string path = tablePath(configname);
    if (path.empty()) {
        return {};
    }
    return ClientProperties::getPropParsedTableValue(path, id);
}

core::Value ConfigDataCenter::getAllRowData(std::string_view configname) {
    core::Value rows = core::Value::list();
    std::string path = tablePath(configname);
    if (path.empty()) {
        return rows;
    }
    core::Value ids = ClientProperties::getAllIds(path);
    for (const core::Value& id : ids.items()) {
        core::Value row = ClientProperties::getPropParsedTableValue(path, id);
        if (!row.isAbsent()) {
            rows.push(std::move(row));
        }
    }
    return rows;
}

core::Value ConfigDataCenter::getAllIds(std::string_view configname) {
    std::string path = tablePath(configname);
    if (path.empty()) {
        return {};
    }
    return ClientProperties::getAllIds(path);
}

void ConfigDataCenter::clearAll() { ClientProperties::clearAll(); }

} // namespace app
