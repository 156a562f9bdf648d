#pragma once
// ModuleConfig: which control class each module name instantiates. The
// value is the control's dotted path text ("app.game.ui.shop.control.
// ShopControl"); ControlFactory turns the path into an instance. Filled
// once at start; registering a name again replaces its path.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace app {

class ModuleConfig {
public:
    struct ModuleInfo {
        std::string controlPath;
    };

    void set(std::string name, std::string controlPath);
    // None for a name never registered.
    std::optional<ModuleInfo> get(std::string_view name) const;
    bool has(std::string_view name) const;
    std::size_t size() const { return modules_.size(); }
    void clear() { modules_.clear(); }

private:
    std::map<std::string, ModuleInfo, std::less<>> modules_;
};

} // namespace app
