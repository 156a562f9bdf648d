#include "app/framework/control/IControl.h"

#include "app/framework/command/Command.h"

namespace app {

void IControl::createView(const core::Value&) {}
void IControl::init(const core::Value&) {}
void IControl::addSlot() {}
void IControl::removeSlot() {}
void IControl::destroyModule() {}

void IControl::removeSelf() {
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
