#pragma once
// "StopState" of the float_wild set: the result is in the window. The reel
// stands still for one update, then settles (the bounce), at whose end it
// raises "Notify_Reel_Stop".

#include "app/game/slots/fsm/BaseState.h"

namespace app::float_wild {

class StopState : public BaseState {
public:
    explicit StopState(SlotUnit& unit) : BaseState(unit, "StopState") {}
    void onEnter() override;
    void update(double dt) override;

private:
    int tick_ = 0;
};

} // namespace app::float_wild
