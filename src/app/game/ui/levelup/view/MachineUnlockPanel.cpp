/*
 * Fills the machine-unlock popup from the player's current level and the config row of the machine
 * it was created for, and leaves it to MachineUnlockControl whether another machine follows.
 */
#include "app/game/ui/levelup/view/MachineUnlockPanel.h"

#include "app/data/Cells.h"
#include "app/data/ConfigDataCenter.h"
#include "app/data/GameDataCenter.h"
#include "app/framework/util/LabelText.h"
#include "app/game/ResourceManager.h"
#include "app/game/ui/levelup/control/MachineUnlockControl.h"
#include "engine/scene/Sprite.h"

#include <string>

namespace app {

std::int64_t MachineUnlockPanel::getMachineID() const { return cells::intOr(resArgs.get("machineID"), 0); }

void MachineUnlockPanel::onCreate() {
    if (auto label = getNode("levelLabel")) {
        LabelText::set(*label, std::to_string(GameDataCenter::instance().UserInfo->level()));
    }
    const std::string icon = ConfigDataCenter::getData("dict_machine", getMachineID()).getString("icon");
    if (!icon.empty()) {
        ResourceManager::loadSpriteTexture(std::dynamic_pointer_cast<engine::Sprite>(getNode("machineIcon")), icon);
    }
}

void MachineUnlockPanel::onClickOKCallback(const engine::Widget::Ptr&) {
    // The call may remove this very panel, as the control swaps it for the next machine's, so
    // nothing here uses the panel afterwards.
    if (auto control = std::dynamic_pointer_cast<MachineUnlockControl>(getControl())) {
        control->onClose();
    }
}

} // namespace app
