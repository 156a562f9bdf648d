/*
 * Chooses the promoted machine once, when the node is made, and turns a later tap into either
 * entering that machine or a download request. Both outcomes use the id stored at creation, and
 * the press position is kept from the Began phase to the Ended phase of a touch.
 */
#include "app/game/ui/lobby_cell/view/NewGameCellNode.h"

#include "app/base/EventNames.h"
#include "app/data/ConfigDataCenter.h"
#include "app/game/ResourceManager.h"
#include "app/game/ui/lobby_cell/model/MachineDownload.h"
#include "app/game/util/Notify.h"
#include "app/network/UserInterface.h"
#include "engine/ui/Button.h"

namespace app {

void NewGameCellNode::onCreate() {
    if (mCreated) return;
    mCreated = true;
    for (std::int64_t id = 1; id <= 6; ++id) {
        const core::Value row = ConfigDataCenter::getData("dict_machine", id);
        if (!row.isRecord()) continue;
        const core::Value recommend = row.get("recommend");
        // The type test comes first, so a row without a numeric `recommend` is passed over. With
        // machines 3 and 5 both at 1, the loop stops at 3.
        if (recommend.isNumber() && recommend.asInt() == 1) {
            machineID = id;
            mArt = row.getString("ad_icon");
            break;
        }
    }
    auto button = std::dynamic_pointer_cast<engine::Button>(getNode("newGameBtn"));
    if (button) {
        button->setTouchEnabled(true);
        button->setSwallowTouches(false);
    }
    // The disabled face stays as the layout has it.
    ResourceManager::loadButtonTexture(button, mArt, mArt, "");
}

void NewGameCellNode::onNewGameCallback(const engine::Widget::Ptr& sender, engine::TouchEventType phase) {
    if (!sender) return;
    if (phase == engine::TouchEventType::Began) {
        beganPos = sender->getTouchBeganPosition();
        return;
    }
    if (phase != engine::TouchEventType::Ended) return;
    const engine::Vec2 moved = sender->getTouchEndPosition() - beganPos;
    // Squared lengths are compared, so no root is needed: a move of (5, 5) gives 50 and is still a
    // tap, (5, 6) gives 61 and is a drag.
    if (moved.x * moved.x + moved.y * moved.y > kTapDistanceSquared) return;

    const core::Value row = ConfigDataCenter::getData("dict_machine", machineID);
    const std::string name = row.isRecord() ? row.getString("machine_name") : std::string();
    if (MachineDownload::isInstalled(machineID, name)) {
        UserInterface::enterMachine(machineID);
    } else {
        Notify::dispatch(EventNames::Notify_Down_Machine, core::Value::record({{"machineID", machineID}}));
    }
}

} // namespace app
