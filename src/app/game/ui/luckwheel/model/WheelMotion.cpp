/*
 * Steps the two wheels and the pointer through a spin and works out where the wheels rest. start()
 * sets both targets, stepCoin() and stepVip() advance their own wheel by dt, and stepBothStopped()
 * ends the spin. An angle is folded into one turn only at the stop, while turned keeps the full
 * distance to compare with the target.
 */
#include "app/game/ui/luckwheel/model/WheelMotion.h"

#include <cmath>

namespace app {

namespace {

// A slowing wheel loses kDeceleration x dt of speed each frame, down to its floor.
void slowDown(WheelMotion::Wheel& wheel, double floor, double dt) {
    if (!wheel.slowing)
        return;
    // The floor is what brings the wheel to its target: slowing from 300 by 100 a second, it would
    // stand still after about 450 degrees, short of the 480 left to turn.
    if (wheel.speed > floor)
        wheel.speed -= WheelMotion::kDeceleration * dt;
    if (wheel.speed < floor)
        wheel.speed = floor;
}

} // namespace

double WheelMotion::floorMod(double a, double m) {
    const double r = std::fmod(a, m);
    return r < 0 ? r + m : r;
}

// Sector 3 stopping at 69.5 rests at 64.5, well clear of a line. Stopping at 73.5 gives 68.5, only
// 1 past the line at 67.5, so it moves on to 71.5.
double WheelMotion::coinRestAngle(double reduced) {
    double rest = reduced - 5;
    if (floorMod(rest, kCoinSector) < 5)
        rest += 3;
    return rest;
}

double WheelMotion::vipRestAngle(double reduced) {
    const double rest = reduced + 5;
    return floorMod(rest, kVipSector) < 5 ? reduced + 2.5 : rest;
}

int WheelMotion::coinSectorAt(double rotation) {
    // The wheel point straight up sits at -rotation on the wheel.
    const double onWheel = floorMod(-rotation, 360);
    // Sector 16 comes out as remainder 0: rotation 0 gives 360 / 22.5 = 16, and 16 % 16 = 0.
    const int n = static_cast<int>(std::lround((360 - onWheel) / kCoinSector)) % kCoinSectors;
    return n == 0 ? kCoinSectors : n;
}

int WheelMotion::vipSectorAt(double rotation) {
    const double onWheel = floorMod(-rotation, 360);
    const int n = static_cast<int>(std::lround(onWheel / kVipSector)) % kVipSectors;
    return n == 0 ? kVipSectors : n;
}

bool WheelMotion::start(int coinSector, int vipSector) {
    if (!validCoinSector(coinSector) || !validVipSector(vipSector))
        return false;
    coinSector_ = coinSector;
    vipSector_ = vipSector;
    coin_ = Wheel{0, kStartSpeed, 0, kCoinSector * coinSector + kCoinTurns, 0, false, false};
    vip_ = Wheel{0, kStartSpeed, 0, kVipSector * vipSector + kVipTurns, 0, false, false};
    pointer_ = 0;
    pointerDir_ = 1;
    clock_ = 0;
    running_ = true;
    reported_ = false;
    return true;
}

void WheelMotion::swingPointer(double dt) {
    // A frame of no time at the start of a phase would divide 0 by 0.
    if (clock_ <= 0 || dt <= 0)
        return;
    // In the first frame of a phase clock_ equals dt, so the step is the full 100 and the pointer
    // lands on a limit; with even frames the next steps are 50, then about 33.
    pointer_ += pointerDir_ * kPointerStep * dt / clock_;
    if (pointer_ < kPointerLow) {
        pointer_ = kPointerLow;
        pointerDir_ = 1;
    } else if (pointer_ > kPointerHigh) {
        pointer_ = kPointerHigh;
        pointerDir_ = -1;
    }
}

WheelMotion::CoinFrame WheelMotion::stepCoin(double dt) {
    CoinFrame frame;
    if (!running_ || coin_.stopped)
        return frame;
    if (coin_.turned >= coin_.target) {
        coin_.stopped = true;
        frame.stopped = true;
        coin_.angle = floorMod(coin_.angle, 360);
        // Worked out before this frame's last turn below, which still moves angle but leaves rest
        // alone.
        coin_.rest = coinRestAngle(coin_.angle);
    }
    if (!coin_.slowing && coin_.turned >= coin_.target - kSlowingSpan) {
        coin_.slowing = true;
        clock_ = 0;
    }
    slowDown(coin_, kCoinFloor, dt);
    clock_ += dt;
    coin_.angle += coin_.speed * dt;
    coin_.turned += coin_.speed * dt;
    swingPointer(dt);
    frame.ticked = true;
    return frame;
}

bool WheelMotion::stepVip(double dt) {
    if (!running_ || vip_.stopped)
        return false;
    if (!vip_.slowing && vip_.turned >= vip_.target - kSlowingSpan)
        vip_.slowing = true;
    slowDown(vip_, kVipFloor, dt);
    vip_.angle -= vip_.speed * dt;
    vip_.turned += vip_.speed * dt;
    if (vip_.turned < vip_.target)
        return false;
    vip_.stopped = true;
    vip_.angle = floorMod(vip_.angle, 360);
    vip_.rest = vipRestAngle(vip_.angle);
    return true;
}

bool WheelMotion::stepBothStopped() {
    if (!running_ || reported_ || !coin_.stopped || !vip_.stopped)
        return false;
    reported_ = true;
    // With running_ cleared, all three step calls do nothing until the next start().
    running_ = false;
    return true;
}

} // namespace app
