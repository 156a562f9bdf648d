#pragma once
// "InitState" of the float_wild set: the reel at rest after its set-up.
// Entering it lays the queue out around the window (entry 1 below it,
// entry 2 in it, entry 3 above), merges the tall wilds and settles the reel
// with the usual bounce, which in this state raises no reel-stop event.

#include "app/game/slots/fsm/BaseState.h"

namespace app::float_wild {

class InitState : public BaseState {
public:
    explicit InitState(SlotUnit& unit) : BaseState(unit, "InitState") {}
    void onEnter() override;
};

} // namespace app::float_wild
