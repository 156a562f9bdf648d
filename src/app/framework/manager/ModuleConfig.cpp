/*
 * Stores a control path under each module name; get hands out a copy, so the result stays valid
 * after a later set or clear.
 */
#include "app/framework/manager/ModuleConfig.h"

namespace app {

void ModuleConfig::set(std::string name, std::string controlPath) {
    modules_[std::move(name)] = ModuleInfo{std::move(controlPath)};
}

std::optional<ModuleConfig::ModuleInfo> ModuleConfig::get(std::string_view name) const {
    auto it = modules_.find(name);
    if (it == modules_.end()) {
        return std::nullopt;
    }
    return it->second;
}

bool ModuleConfig::has(std::string_view name) const {
    return modules_.find(name) != modules_.end();
}

} // namespace app
