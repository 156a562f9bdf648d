#pragma once
// WheelMotion: the turn of the lucky wheel's two wheels and its pointer,
// worked frame by frame from the frame time alone, so that a spin lands
// where the server said whatever the frame rate. The panel feeds it the
// frames of its three timers (the coin wheel, the multiplier wheel, the
// both-stopped check, in that order) and puts the angles on its nodes.
//
// Angles are degrees, positive clockwise; speeds degrees per second.
//
// A spin to coin sector w (1 to 16) and multiplier sector v (1 to 6):
//   - both wheels start at angle 0 and 300 degrees per second;
//   - the coin wheel turns clockwise by three whole turns plus w sectors
//     (22.5 w + 1080), the multiplier wheel counter-clockwise by two whole
//     turns plus v sectors (60 v + 720);
//   - once a wheel has turned to 480 short of its target it slows by
//     100 x dt each frame, to a floor of 50 (coin) or 120 (multiplier);
//   - the coin wheel's stop is noticed at the start of the frame after it
//     has passed its target, and that frame still turns it and swings the
//     pointer; the multiplier wheel stops in the frame that passes its
//     target;
//   - at its stop a wheel's angle is taken into [0, 360) and its rest
//     angle set: the coin wheel 5 back (3 forward again when that would put
//     it within 5 of a sector line), the multiplier wheel 5 back against its
//     turn (2.5 when within 5 of a line). The panel eases each wheel there.
//
// The pointer swings between -15 and -4, its step 100 x dt / t for the time
// t since the spin started or the coin wheel began to slow: quick at first
// and slower as t grows. A frame of no time does not move it.
//
// Where the wheels come to rest decides what the art must show under the
// pointer: the centre of coin sector i lies at -22.5 i on the coin wheel,
// and that of multiplier sector i at 60 i on the multiplier wheel
// (sectorAngle), so a wheel at rest has its stop sector straight up.

namespace app {

class WheelMotion {
public:
    static constexpr int kCoinSectors = 16;
    static constexpr int kVipSectors = 6;
    static constexpr double kCoinSector = 22.5;
    static constexpr double kVipSector = 60;
    static constexpr double kCoinTurns = 1080;
    static constexpr double kVipTurns = 720;
    static constexpr double kStartSpeed = 300;
    static constexpr double kSlowingSpan = 480;
    static constexpr double kDeceleration = 100;
    static constexpr double kCoinFloor = 50;
    static constexpr double kVipFloor = 120;
    static constexpr double kPointerLow = -15;
    static constexpr double kPointerHigh = -4;
    static constexpr double kPointerStep = 100;

    struct Wheel {
        double angle = 0;
        double speed = 0;
        double turned = 0;
        double target = 0;
        double rest = 0;
        bool slowing = false;
        bool stopped = true;
    };

    // What one frame of the coin wheel did.
    struct CoinFrame {
        bool stopped = false; // this was its stop frame
        bool ticked = false;  // the pointer tick sounds (every frame of the turn)
    };

    static bool validCoinSector(long long w) { return w >= 1 && w <= kCoinSectors; }
    static bool validVipSector(long long v) { return v >= 1 && v <= kVipSectors; }

    // Starts a spin from the home angles; false (and nothing starts) for a
    // sector out of range.
    bool start(int coinSector, int vipSector);

    // One frame of each timer; a wheel that has stopped does nothing more.
    CoinFrame stepCoin(double dt);
    // True in the multiplier wheel's stop frame.
    bool stepVip(double dt);
    // True once both wheels have stopped, in the first such frame only.
    bool stepBothStopped();

    const Wheel& coin() const { return coin_; }
    const Wheel& vip() const { return vip_; }
    double pointer() const { return pointer_; }
    bool running() const { return running_; }
    int coinSector() const { return coinSector_; }
    int vipSector() const { return vipSector_; }

    // The remainder of a by m in [0, m), also for a negative a (-4.5 mod
    // 22.5 is 18, not -4.5).
    static double floorMod(double a, double m);
    static double coinRestAngle(double reduced);
    static double vipRestAngle(double reduced);
    // Where the centre of a sector lies on its wheel.
    static double coinSectorAngle(int sector) { return -kCoinSector * sector; }
    static double vipSectorAngle(int sector) { return kVipSector * sector; }
    // The sector straight up when the wheel stands at `rotation`.
    static int coinSectorAt(double rotation);
    static int vipSectorAt(double rotation);

private:
    void swingPointer(double dt);

    Wheel coin_;
    Wheel vip_;
    double pointer_ = 0;
    double pointerDir_ = 1;
    double clock_ = 0;
    bool running_ = false;
    bool reported_ = false;
    int coinSector_ = 0;
    int vipSector_ = 0;
};

} // namespace app
