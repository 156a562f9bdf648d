#pragma once
// MvcEngine: the module engine behind Command. It keeps the registry of
// module names (ModuleConfig) and the table of live controls by name, oldest
// first, and runs creation and teardown.
//
// Creation and teardown are re-entrant: a module may be created or
// destroyed from inside another's createView, its teardown, an event
// listener, or while destroyModuleAll walks the table. A control is still
// live (getModule finds it) during its own createView and its own teardown;
// asking to destroy a control that is already tearing down does nothing, so
// each control is torn down exactly once.
//
// Failures stay inside: a control class that is missing, or a view that
// throws while it is built, is logged and the module is torn down again
// (what it placed is removed), so the name can be opened once more.

#include "app/framework/control/IControl.h"
#include "app/framework/manager/IMvcEngine.h"
#include "app/framework/manager/ModuleConfig.h"
#include "core/Value.h"
#include "engine/scene/Node.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class MvcEngine : public IMvcEngine {
public:
    using ModuleTable = std::map<std::string, std::vector<IControl::Ptr>, std::less<>>;

    MvcEngine() = default;

    void loadModule(std::string name, std::string controlPath);
    // Whether a new instance of the name may be created: no live instance,
    // or the oldest live one allows duplicates.
    bool checkModule(std::string_view name) const;
    using IMvcEngine::createModule;
    // Instantiates the name's control with the panel layer Command built
    // for it, registers it as live and initialises it. None when the name is
    // unregistered, its class is missing, or its view failed to build; the
    // panel layer is gone again then.
    IControl::Ptr createModule(std::string_view name, const engine::Node::Ptr& panelLayer,
                               const core::Value& argu);
    void doInPlugIn() override;
    void doInPlugOut() override;
    // Tears down the newest live instance of the name.
    void destroyModule(std::string_view name);
    // Tears down every live module, oldest first within a name.
    void destroyModuleAll();
    // The same, sparing the names in the list.
    void destroyModuleAllWithout(const std::vector<std::string>& names);
    // The newest live instance, or none.
    IControl::Ptr getModule(std::string_view name) const;
    std::vector<IControl::Ptr> getModuleArr(std::string_view name) const;
    const ModuleTable& getAllModule() const { return moduleTable; }

    // Tears down this instance (once) and drops it from the table.
    void destroyControl(const IControl::Ptr& control);
    bool isLive(const IControl::Ptr& control) const;

    const ModuleConfig& getModuleConfig() const { return config_; }

private:
    void destroyAllWhere(const std::vector<std::string>* spared);
    void dropFromTable(const IControl* control);

    ModuleConfig config_;
    ModuleTable moduleTable;
};

} // namespace app
