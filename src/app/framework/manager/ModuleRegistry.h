#pragma once
// ModuleRegistry: the one place a module is registered. A control class
// names its module once, with the folder of the game's layout it lives in:
//
//   class ShopControl : public BaseControl {
//   public:
//       static constexpr ModuleId kModule{"shop", "ShopControl"};
//   };
//
// and its layer's registration list adds it (add<ShopControl>()), which
// registers both the module name and the class under the control path
// derived from that id. Name and path can therefore never disagree.
// Names whose classes come from elsewhere (the machine packages) are
// registered with addName and resolve once their package adds its classes.
//
// Panels are listed beside their controls (addPanel<T>()), so the layout
// files can be checked against the handlers their panels offer.
//
// The lists are code, not state: Command::reset() leaves the classes and
// panels in place (the module names go with Command's registry).

#include "app/framework/command/Command.h"
#include "app/framework/manager/ControlFactory.h"
#include "app/framework/view/BasePanel.h"
#include "app/framework/view/PanelHandlers.h"

#include <concepts>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace app {

struct ModuleId {
    std::string_view folder;
    std::string_view name;
};

class ModuleRegistry {
public:
    static constexpr const char* MODULE_ROOT_PACKAGE = "app.game.ui.";

    // "app.game.ui." + folder + ".control." + name.
    static std::string controlPath(std::string_view folder, std::string_view name);
    static std::string controlPath(const ModuleId& id) { return controlPath(id.folder, id.name); }

    template <typename T>
    requires std::derived_from<T, IControl>
    static void add() {
        addClass(T::kModule, [] { return std::static_pointer_cast<IControl>(std::make_shared<T>()); });
    }
    // A name whose class may be missing (it fails as a missing control
    // does until a package registers it).
    static void addName(std::string_view folder, std::string_view name);

    template <typename T>
    requires std::derived_from<T, BasePanel>
    static void addPanel() {
        panels()[std::string(BasePanel::resourceOf<T>())] = &BasePanel::handlerTable<T>();
    }
    // Layout path -> the handlers of the panel built from it.
    static const std::map<std::string, const PanelHandlers*, std::less<>>& allPanels() { return panels(); }

private:
    static void addClass(const ModuleId& id, ControlFactory::Maker maker);
    static std::map<std::string, const PanelHandlers*, std::less<>>& panels();
};

} // namespace app
