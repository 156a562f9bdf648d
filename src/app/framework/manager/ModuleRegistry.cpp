/*
 * Derives a control path from folder and name and records it with Command, and for a class with
 * ControlFactory too, under the same text.
 */
#include "app/framework/manager/ModuleRegistry.h"

namespace app {

std::string ModuleRegistry::controlPath(std::string_view folder, std::string_view name) {
    // Folder "bag" and name "BagControl" give "app.game.ui.bag.control.BagControl"; the root
    // constant already ends in a dot.
    return std::string(MODULE_ROOT_PACKAGE) + std::string(folder) + ".control." + std::string(name);
}

void ModuleRegistry::addName(std::string_view folder, std::string_view name) {
    Command::loadModule(std::string(name), controlPath(folder, name));
}

void ModuleRegistry::addClass(const ModuleId& id, ControlFactory::Maker maker) {
    const std::string path = controlPath(id);
    ControlFactory::registerControl(path, std::move(maker));
    Command::loadModule(std::string(id.name), path);
}

std::map<std::string, const PanelHandlers*, std::less<>>& ModuleRegistry::panels() {
    static std::map<std::string, const PanelHandlers*, std::less<>> table;
    return table;
}

} // namespace app
