/*
 * Builds one tile with this panel's own control and centres it in a node of the layout, once
 * however often onCreate runs.
 */
#include "app/game/ui/lobby/view/NewGameNode.h"

#include "app/base/Debug.h"
#include "app/framework/control/BaseControl.h"
#include "app/game/ui/lobby_cell/view/NewGameCellNode.h"

namespace app {

void NewGameNode::onCreate() {
    if (mCreated) return;
    mCreated = true;
    auto holder = getNode("newGamePanel");
    if (!holder) {
        Debug::logError("NewGameNode: the layout has no newGamePanel");
        return;
    }
    auto cell = BasePanel::create<NewGameCellNode>(getControl().get(), "NewGameCellNode");
    const engine::Size size = holder->getContentSize();
    cell->setPosition(size.width / 2, size.height / 2);
    holder->addChild(cell);
    // Kept weakly: the holder owns the tile as its child.
    mCell = cell;
}

} // namespace app
