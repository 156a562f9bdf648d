// The turn of the lucky wheel at 1/60 s frames: when each wheel stops, where
// it comes to rest for every stop sector, the pointer's swing and its
// guard against a frame of no time, and the rest angles of negative angles.

#include "app/game/ui/luckwheel/model/WheelMotion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using app::WheelMotion;

constexpr double kFrame = 1.0 / 60;

struct SpinRun {
    double coinStop = -1; // seconds from the motion's start to each stop frame
    double vipStop = -1;
    double bothAt = -1;
    int bothReports = 0;
    double pointerLow = 0, pointerHigh = -100;
    bool pointerFinite = true;
    int ticks = 0;
};

SpinRun spin(WheelMotion& m, int w, int v, double dt = kFrame) {
    SpinRun run;
    EXPECT_TRUE(m.start(w, v));
    for (int frame = 1; frame <= 60 * 20; ++frame) {
        const double t = frame * dt;
        const auto coin = m.stepCoin(dt);
        if (coin.stopped)
            run.coinStop = t;
        run.ticks += coin.ticked ? 1 : 0;
        if (m.stepVip(dt))
            run.vipStop = t;
        if (m.stepBothStopped()) {
            run.bothAt = t;
            ++run.bothReports;
        }
        run.pointerFinite = run.pointerFinite && std::isfinite(m.pointer());
        if (!m.coin().stopped || coin.stopped) {
            run.pointerLow = std::min(run.pointerLow, m.pointer());
            run.pointerHigh = std::max(run.pointerHigh, m.pointer());
        }
    }
    return run;
}

TEST(WheelMotionTest, EverySectorStopsInItsTimeWindowAndRestsUnderThePointer) {
    for (int w = 1; w <= WheelMotion::kCoinSectors; ++w) {
        for (int v = 1; v <= WheelMotion::kVipSectors; ++v) {
            SCOPED_TRACE("w " + std::to_string(w) + " v " + std::to_string(v));
            WheelMotion m;
            const SpinRun run = spin(m, w, v);
            // About 5.4 to 6.6 s and 3.7 to 4.7 s, to a few frames.
            constexpr double slack = 3 * kFrame;
            EXPECT_GE(run.coinStop, 5.4 - slack);
            EXPECT_LE(run.coinStop, 6.6 + slack);
            EXPECT_GE(run.vipStop, 3.7 - slack);
            EXPECT_LE(run.vipStop, 4.7 + slack);
            // The check acts in the frame of the later stop, once.
            EXPECT_DOUBLE_EQ(run.bothAt, std::max(run.coinStop, run.vipStop));
            EXPECT_EQ(run.bothReports, 1);
            // Past the target by no more than a frame's travel at the floor
            // speed, plus the stop frame's own turn for the coin wheel.
            EXPECT_LT(m.coin().turned - m.coin().target, 2 * WheelMotion::kCoinFloor * kFrame + 1e-9);
            EXPECT_LT(m.vip().turned - m.vip().target, WheelMotion::kVipFloor * kFrame + 1e-9);
            EXPECT_EQ(WheelMotion::coinSectorAt(m.coin().rest), w);
            EXPECT_EQ(WheelMotion::vipSectorAt(m.vip().rest), v);
            // The pointer ticks on every frame of the coin wheel's turn, its stop frame included.
            EXPECT_EQ(run.ticks, static_cast<int>(std::lround(run.coinStop / kFrame)));
            EXPECT_GE(run.pointerLow, WheelMotion::kPointerLow);
            EXPECT_LE(run.pointerHigh, WheelMotion::kPointerHigh);
        }
    }
}

TEST(WheelMotionTest, TheLastCoinSectorRestsFiveDegreesBackOfHome) {
    WheelMotion m;
    spin(m, 16, 1);
    // Three turns and 16 sectors: 1440 and the last frame's overshoot.
    EXPECT_GE(m.coin().turned, 1440.0);
    EXPECT_LT(m.coin().turned, 1440.0 + 2 * WheelMotion::kCoinFloor * kFrame);
    // The angle taken into [0, 360) at the stop: a little past home.
    EXPECT_GE(m.coin().angle, 0.0);
    // About 5 counter-clockwise of home, with no +3: a truncating modulo
    // would find -4.x "within 5 of a line" and move it to about -2.
    EXPECT_GT(m.coin().rest, -5.0);
    EXPECT_LT(m.coin().rest, -4.0);
}

TEST(WheelMotionTest, RestAnglesUseAFlooredModulo) {
    EXPECT_DOUBLE_EQ(WheelMotion::floorMod(-4.5, 22.5), 18.0);
    EXPECT_DOUBLE_EQ(WheelMotion::floorMod(-365, 360), 355.0);
    EXPECT_DOUBLE_EQ(WheelMotion::floorMod(45, 22.5), 0.0);
    struct Case {
        double reduced, coinRest, vipRest;
    } cases[] = {
        {0.5, -4.5, 5.5},      // -4.5 is 18 from a line: no +3; 5.5 mod 60 is not < 5
        {7.0, 5.0, 12.0},      // 2 from a line: +3
        {300.0, 298.0, 305.0}, // 295 is 2.5 from a line: +3; 305 mod 60 = 5 is not < 5
        {299.0, 297.0, 301.5}, // 304 mod 60 = 4 < 5: 2.5 in place of 5
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reduced);
        EXPECT_DOUBLE_EQ(WheelMotion::coinRestAngle(c.reduced), c.coinRest);
        EXPECT_DOUBLE_EQ(WheelMotion::vipRestAngle(c.reduced), c.vipRest);
    }
}

TEST(WheelMotionTest, ThePointerSwingsFromItsFirstFrameAndAFrameOfNoTimeLeavesItAlone) {
    WheelMotion m;
    ASSERT_TRUE(m.start(4, 2));
    // A frame of no time first: 0 / 0 would make the pointer NaN for good.
    m.stepCoin(0);
    EXPECT_EQ(m.pointer(), 0.0);
    m.stepCoin(kFrame);
    EXPECT_EQ(m.pointer(), WheelMotion::kPointerHigh); // +100 clamped to -4
    m.stepCoin(kFrame);
    EXPECT_EQ(m.pointer(), WheelMotion::kPointerLow); // -50 clamped to -15

    // A frame of no time just as slowing begins restarts the clock at 0.
    WheelMotion slowing;
    ASSERT_TRUE(slowing.start(1, 1));
    while (slowing.coin().turned < slowing.coin().target - WheelMotion::kSlowingSpan)
        slowing.stepCoin(kFrame);
    slowing.stepCoin(0);
    EXPECT_TRUE(slowing.coin().slowing);
    EXPECT_TRUE(std::isfinite(slowing.pointer()));
    WheelMotion zero;
    const SpinRun run = spin(zero, 9, 3, 0.0);
    EXPECT_TRUE(run.pointerFinite);
}

TEST(WheelMotionTest, SectorsOffTheWheelsStartNothing) {
    WheelMotion m;
    for (auto [w, v] : {std::pair{0, 1}, {17, 1}, {1, 0}, {1, 7}, {-3, 2}}) {
        EXPECT_FALSE(m.start(w, v));
        EXPECT_FALSE(m.running());
        EXPECT_FALSE(m.stepCoin(kFrame).ticked);
    }
}

} // namespace
