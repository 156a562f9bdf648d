/*
 * Scrolls the reel and decides when it stops: each update moves the screens, waits out any
 * speed-up countdown, aims once at the result and then polls until that result can be shown.
 * hasCurList records that the aim was made; clearing it makes a later update aim again.
 */
#include "app/game/slots/fsm/state/float_wild/SpinState.h"

#include "app/base/Debug.h"
#include "app/game/slots/SlotUnit.h"

namespace app::float_wild {

void SpinState::onEnter() {
    unit.enableSpin = true;
    hasCurList = false;
    tick = 0;
    stopTick = 0;
    speed = (unit.speedUp() ? unit.speedFaster() : unit.speedNormal()) * 60;
}

void SpinState::resetSpeed() {
    Debug::log("SpinState.resetSpeed before: reel = %d, tick = %d, stopTick = %d, speed = %s", unit.id, tick,
               stopTick, speed);
    speed = unit.speedNormal() * 60;
    if (unit.speedUp()) {
        speed = unit.speedFaster() * 60;
        stopTick = SlotUnit::kSpeedUpUpdates;
        // The result may pass during the countdown: aim again after it.
        hasCurList = false;
    } else {
        stopTick = 0;
    }
    Debug::log("SpinState.resetSpeed after: reel = %d, tick = %d, stopTick = %d, speed = %s", unit.id, tick,
               stopTick, speed);
}

void SpinState::stop() {
    hasCurList = false;
    unit.enableSpin = false;
    unit.spinStop();
}

void SpinState::update(double dt) {
    if (!unit.enableSpin)
        return;
    ++tick;
    unit.removeFromQueue();
    unit.addToQueue();
    // The factor 60 in speed cancels at dt = 1/60, so a speedNormal of 30 moves the screens 30 px
    // per update.
    const double travel = dt * speed;
    for (const auto& screen : unit.curCardList)
        screen->setPositionY(screen->getPositionY() - travel);

    if (stopTick > 0) {
        --stopTick;
        return;
    }
    speed = unit.speedNormal() * 60;
    if (!hasCurList && unit.willStop()) {
        hasCurList = true;
        // False means there is nothing to aim at. After a successful aim, canStop is first asked
        // on the next update, once the screens have moved again.
        if (!unit.resetListPosition())
            stop();
    } else if (hasCurList && unit.willStop() && unit.canStop()) {
        stop();
    }
}

} // namespace app::float_wild
