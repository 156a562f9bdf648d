/*
 * Stacks the reel's screens upward from one reel height below the window, then settles the reel;
 * screens as tall as a 400 px reel land at -400, 0 and 400.
 */
#include "app/game/slots/fsm/state/float_wild/InitState.h"

#include "app/game/slots/SlotUnit.h"

namespace app::float_wild {

void InitState::onEnter() {
    unit.enableSpin = false;
    double y = -unit.reelHeight();
    for (const auto& screen : unit.curCardList) {
        screen->adjustView();
        screen->setPosition(unit.reelWidth() / 2, y);
        y += screen->getContentSize().height;
    }
    unit.bounceStop();
}

} // namespace app::float_wild
