/*
 * Starts the settling bounce on the second update only, because tick_ keeps counting past 1.
 */
#include "app/game/slots/fsm/state/float_wild/StopState.h"

#include "app/game/slots/SlotUnit.h"

namespace app::float_wild {

void StopState::onEnter() {
    unit.enableSpin = false;
}

void StopState::update(double) {
    if (tick_ == 1)
        unit.bounceStop();
    ++tick_;
}

} // namespace app::float_wild
