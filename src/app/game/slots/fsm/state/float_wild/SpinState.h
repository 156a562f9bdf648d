#pragma once
// "SpinState" of the float_wild set: the reel scrolls.
//
// Every update it drops the screens that have left the window, tops the
// queue up, and moves every screen down by dt x speed (speed_normal x 60
// px/s; speed_faster x 60 during a speed-up, which lasts 41 updates: the 40
// counted down and the one on which the countdown ends). On the first update
// without countdown that finds the stop order it aims the strip at the
// result; once the result screen is the visible one it stops the reel.
// A reel with no stop positions to aim at stops at once on what it shows.
// An aim that can no longer land as it was made (a speed-up, whose countdown
// may outlast the result screen, or new stop positions after it) is made
// again once the countdown is over.

#include "app/game/slots/fsm/BaseState.h"

namespace app::float_wild {

class SpinState : public BaseState {
public:
    explicit SpinState(SlotUnit& unit) : BaseState(unit, "SpinState") {}

    void onEnter() override;
    void update(double dt) override;
    void resetSpeed() override;
    void onStopOrder() override { hasCurList = false; }

    double speed = 0; // pixels per second
    int tick = 0;     // updates since entry
    int stopTick = 0; // updates still to wait before the stop may begin
    bool hasCurList = false;

private:
    void stop();
};

} // namespace app::float_wild
