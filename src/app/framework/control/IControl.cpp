#include "app/framework/control/IControl.h"

#include "app/framework/command/Command.h"
#include "app/framework/manager/MvcEngine.h"

namespace app {

void IControl::createView(const core::Value&) {}
void IControl::init(const core::Value&) {}
void IControl::addSlot() {}
void IControl::removeSlot() {}
void IControl::destroyModule() {}

void IControl::removeSelf() {
    // A control that is closed already (a late callback of it) must not
    // close the instance that has been opened under its name since.
    if (destroying_ || !Command::MvcEngine().isLive(weak_from_this().lock())) {
        return;
    }
    // Copied: the teardown may end this control's life.
    const std::string name = moduleName;
    Command::destroyModule(name);
}

void IControl::removePanelLayer() {
    if (auto layer = panelLayer.lock()) {
        layer->removeFromParent();
    }
    panelLayer.reset();
}

} // namespace app
